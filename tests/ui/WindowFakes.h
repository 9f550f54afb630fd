// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringList>
#include <deque>
#include <functional>
#include <optional>
#include <vector>

#include "app/ChartFileChooser.h"
#include "app/ExportFileChooser.h"
#include "app/LogFileChooser.h"
#include "app/MessagePresenter.h"
#include "ui/RecordNumberAsker.h"

namespace orvanta::test {

// Answers the open dialog from a script; nullopt stands for Cancel.
class ScriptedChooser : public app::LogFileChooser {
  public:
    std::optional<QStringList> Choose() override {
        ++Calls;
        if (BeforeAnswer) {
            BeforeAnswer();
        }
        if (Answers.empty() || Answers.front().Cancel) {
            if (!Answers.empty()) {
                Answers.pop_front();
            }
            return std::nullopt;
        }
        QStringList files = Answers.front().Files;
        Answers.pop_front();
        return files;
    }

    struct Answer {
        bool Cancel = false;
        QStringList Files;
    };
    std::deque<Answer> Answers;
    std::function<void()> BeforeAnswer;
    int Calls = 0;
};

// Answers "Save chart as" with a set name, or cancels without one, and
// notes the names it was offered.
class ScriptedChartChooser : public app::ChartFileChooser {
  public:
    std::optional<QString> Choose(const QString& suggested) override {
        Offered << suggested;
        return Answer;
    }
    std::optional<QString> Answer;
    QStringList Offered;
};

// Answers the save dialog of an export whose usual name will not do with a
// set name, or cancels without one, and notes what it was offered and why.
class ScriptedExportChooser : public app::ExportFileChooser {
  public:
    std::optional<QString> ChooseExportFile(const QString& proposed, app::ExportKind kind,
                                            const QString& reason) override {
        Offered << proposed;
        Kinds.push_back(kind);
        Reasons << reason;
        return Answer;
    }
    std::optional<QString> Answer;
    QStringList Offered;
    std::vector<app::ExportKind> Kinds;
    QStringList Reasons;
};

// Keeps the messages that would have been shown in boxes.
class RecordingMessages : public app::MessagePresenter {
  public:
    struct Message {
        QString Text, Title;
        Icon Kind;
    };
    void Show(const QString& text, const QString& title, Icon icon) override {
        Shown.push_back({text, title, icon});
    }
    std::vector<Message> Shown;
};

// Answers "Go to record" from a script and notes what it was offered.
class ScriptedRecordNumberAsker : public ui::RecordNumberAsker {
  public:
    std::optional<int> Ask(int current, int count) override {
        Offered.push_back({current, count});
        return Answer;
    }
    std::optional<int> Answer;
    std::vector<std::pair<int, int>> Offered;  // current record, count
};

}  // namespace orvanta::test
