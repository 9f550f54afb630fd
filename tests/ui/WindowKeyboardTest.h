// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleOptionSlider>

#include "WindowFixture.h"
#include "ui/GridNavigation.h"

namespace orvanta::test {

// The window worked from the keyboard alone: menus, the record navigator,
// the channel selectors and the order of Tab.
class WindowKeyboardTest : public QObject, protected WindowFixture {
    Q_OBJECT

    void ShowActive() {
        // Keyboard events, mnemonics and the focus widget depend on an active window, so every
        // test waits for activation before sending keys.
        window_->show();
        QApplication::setActiveWindow(window_.get());
        QVERIFY(QTest::qWaitForWindowActive(window_.get()));
    }

    QRadioButton* Selector(std::size_t channel) {
        return Find<QRadioButton>(QStringLiteral("Option1_%1").arg(channel));
    }

    QWidget* Focused() { return QApplication::focusWidget(); }

    // Rebuilt by each init, so answers and offers from one test never reach the next.
    ScriptedRecordNumberAsker asker_;

  private slots:
    void init() {
        SetUpWindow();
        asker_ = {};
        // Set on every new window, since SetUpWindow creates a window without this asker.
        window_->SetRecordNumberAsker(asker_);
        ShowActive();
    }

    void cleanup() {
        window_.reset();
        dir_.reset();
    }

    void menusHaveMnemonicsAndShortcuts() {
        auto* bar = window_->menuBar();
        auto* file = Find<QMenu>("MnuFile");
        // Alt+F from a selector opens the File menu and makes it the bar's active action.
        QTest::keyClick(Selector(0), Qt::Key_F, Qt::AltModifier);
        QTRY_VERIFY(file->isVisible());
        QCOMPARE(bar->activeAction(), file->menuAction());
        // The first Escape closes the menu; the second leaves the menu bar, so the next check
        // starts from a plain window.
        QTest::keyClick(file, Qt::Key_Escape);
        QTest::keyClick(bar, Qt::Key_Escape);
        QTRY_VERIFY(!file->isVisible());

        Selector(0)->setFocus();
        // F10 from a selector opens the File menu as well.
        QTest::keyClick(Selector(0), Qt::Key_F10);
        QTRY_VERIFY(file->isVisible());
        QTest::keyClick(file, Qt::Key_Escape);
        QTest::keyClick(bar, Qt::Key_Escape);
        QTRY_VERIFY(!file->isVisible());

        // Pressing and releasing Alt alone makes File the bar's active action.
        QTest::keyPress(Selector(0), Qt::Key_Alt, Qt::AltModifier);
        QTest::keyRelease(Selector(0), Qt::Key_Alt, Qt::AltModifier);
        QCOMPARE(bar->activeAction(), file->menuAction());
        QTest::keyClick(bar, Qt::Key_Escape);

        // Each name is tried as an action first, then as a menu, whose own action holds the
        // mnemonic.
        for (const char* name : {"MnuFile", "MenuFileOpen", "MenuFileExit", "WriteCSVFile",
                                 "WriteTLMFile", "MnuInfo"}) {
            auto* action = window_->findChild<QAction*>(QString::fromLatin1(name));
            if (action == nullptr) {
                action = Find<QMenu>(QString::fromLatin1(name))->menuAction();
            }
            QVERIFY2(action->text().contains(QLatin1Char('&')), name);
        }
        QCOMPARE(Find<QAction>("MenuFileOpen")->text().remove(QLatin1Char('&')),
                 QStringLiteral("Open Kissfile"));

        // A cancelling answer lets Ctrl+O reach the chooser once without opening anything.
        chooser_->Answers.push_back({true, {}});
        QTest::keyClick(Selector(0), Qt::Key_O, Qt::ControlModifier);
        QCOMPARE(chooser_->Calls, 1);
        // The spy must exist before Ctrl+Q, since it counts only later triggers.
        QSignalSpy exit(Find<QAction>("MenuFileExit"), &QAction::triggered);
        QTest::keyClick(Selector(0), Qt::Key_Q, Qt::ControlModifier);
        QCOMPARE(exit.size(), 1);
    }

    // Each row names a widget that holds focus while the navigator keys are sent.
    void navigatorKeysWorkFromAnywhere_data() {
        QTest::addColumn<QString>("focus");
        QTest::newRow("a selector") << "Option1_3";
        QTest::newRow("a value box") << "Text1_0";
        QTest::newRow("the status line") << "Text4";
        QTest::newRow("the navigator") << "HScroll1";
        QTest::newRow("the bars box") << "Check1";
    }

    void navigatorKeysWorkFromAnywhere() {
        QFETCH(QString, focus);
        // Five beacons with markers 10 to 14, so record n shows marker 9 + n.
        OpenWithDialog({WriteLog({"five.kss", 5, 10, ""})});
        auto* target = Find<QWidget>(focus);
        target->setFocus(Qt::MouseFocusReason);
        QCOMPARE(Focused(), target);
        const auto press = [target](Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
            QTest::keyClick(target, key, modifiers);
        };
        // PageDown and Ctrl+Right step forward, PageUp and Ctrl+Left back; Ctrl+End and Ctrl+Home
        // jump to 5 and 1, and steps past either end keep the record.
        const std::pair<std::function<void()>, const char*> steps[] = {
            {[&] { press(Qt::Key_PageDown); }, "#2 / 5"},
            {[&] { press(Qt::Key_Right, Qt::ControlModifier); }, "#3 / 5"},
            {[&] { press(Qt::Key_PageUp); }, "#2 / 5"},
            {[&] { press(Qt::Key_End, Qt::ControlModifier); }, "#5 / 5"},
            {[&] { press(Qt::Key_PageDown); }, "#5 / 5"},
            {[&] { press(Qt::Key_Home, Qt::ControlModifier); }, "#1 / 5"},
            {[&] { press(Qt::Key_Left, Qt::ControlModifier); }, "#1 / 5"},
        };
        for (const auto& [step, shown] : steps) {
            step();
            QCOMPARE(Text("Text2"), QString::fromLatin1(shown));
        }
        // Back at record 1, the first marker, 10, is shown.
        QCOMPARE(Value(0), QStringLiteral("10"));
        // Ctrl+G with answer 4 jumps to record 4, whose marker is 10 + 3 = 13.
        asker_.Answer = 4;
        press(Qt::Key_G, Qt::ControlModifier);
        QCOMPARE(Text("Text2"), QStringLiteral("#4 / 5"));
        QCOMPARE(Value(0), QStringLiteral("13"));
        // No answer stands for Cancel: the record stays at 4, yet the asker is still offered the
        // current record and count, giving {1, 5} and then {4, 5}.
        asker_.Answer.reset();
        press(Qt::Key_G, Qt::ControlModifier);
        QCOMPARE(Text("Text2"), QStringLiteral("#4 / 5"));
        QCOMPARE(asker_.Offered, (std::vector<std::pair<int, int>>{{1, 5}, {4, 5}}));
    }

    // Right and Left on the focused navigator step as Ctrl+Right and
    // Ctrl+Left do, also after its arrow buttons were used.
    void arrowKeysOnTheNavigatorStepForwardAndBack() {
        OpenWithDialog({WriteLog({"five.kss", 5, 10, ""})});
        QScrollBar* bar = Navigator();
        // The option mirrors the bar's state so the style reports where the forward arrow button
        // lies in whatever style is in use.
        QStyleOptionSlider option;
        option.initFrom(bar);
        option.orientation = bar->orientation();
        option.minimum = bar->minimum();
        option.maximum = bar->maximum();
        option.sliderPosition = bar->sliderPosition();
        option.sliderValue = bar->value();
        option.singleStep = bar->singleStep();
        option.pageStep = bar->pageStep();
        const QRect addLine = bar->style()->subControlRect(QStyle::CC_ScrollBar, &option,
                                                           QStyle::SC_ScrollBarAddLine, bar);
        // A click in the middle of that button steps from record 1 to 2.
        QTest::mouseClick(bar, Qt::LeftButton, {}, addLine.center());
        QCOMPARE(Text("Text2"), QStringLiteral("#2 / 5"));
        bar->setFocus(Qt::MouseFocusReason);
        // Left at record 1 stays at 1, and the end again shows the first marker, 10.
        const std::pair<Qt::Key, const char*> steps[] = {
            {Qt::Key_Right, "#3 / 5"}, {Qt::Key_Right, "#4 / 5"}, {Qt::Key_Left, "#3 / 5"},
            {Qt::Key_Left, "#2 / 5"},  {Qt::Key_Left, "#1 / 5"},  {Qt::Key_Left, "#1 / 5"},
        };
        for (const auto& [key, shown] : steps) {
            QTest::keyClick(bar, key);
            QCOMPARE(Text("Text2"), QString::fromLatin1(shown));
        }
        QCOMPARE(Value(0), QStringLiteral("10"));
    }

    // "B" and "T" say what they do when hovered and answer Alt and their
    // letter; "TLM File" takes Alt+L, so Alt+T is the time axis's alone.
    void chartSwitchesHaveTipsAndMnemonics() {
        OpenWithDialog({WriteLog({"five.kss", 5, 10, ""})});
        // "B" toggles bars and "T" toggles the time axis.
        auto* bars = Find<QCheckBox>("Check1");
        auto* time = Find<QCheckBox>("Check2");
        for (QCheckBox* box : {bars, time}) {
            QVERIFY2(!box->toolTip().isEmpty(), qPrintable(box->objectName()));
            QVERIFY2(box->text().startsWith(QLatin1Char('&')), qPrintable(box->objectName()));
        }
        QCOMPARE(bars->text().remove(QLatin1Char('&')), QStringLiteral("B"));
        QCOMPARE(time->text().remove(QLatin1Char('&')), QStringLiteral("T"));
        // Focus sits on a selector so the mnemonics are checked from outside the switches.
        Selector(3)->setFocus(Qt::TabFocusReason);
        // A button's mnemonic clicks it a moment later, as if pressed.
        QTest::keyClick(Focused(), Qt::Key_B, Qt::AltModifier);
        // Bars start shown and the time axis hidden, so one Alt press of each flips both.
        QTRY_VERIFY(!bars->isChecked());
        QVERIFY(!Chart()->ShowsBars());
        QTest::keyClick(Focused(), Qt::Key_T, Qt::AltModifier);
        QTRY_VERIFY(time->isChecked());
        QVERIFY(Chart()->ShowsTime());
        // Alt+T opening no popup shows no menu takes the letter T.
        QVERIFY2(QApplication::activePopupWidget() == nullptr, "no menu opened");
        // Alt+L opens the menu bar's second menu, the TLM one.
        QTest::keyClick(Focused(), Qt::Key_L, Qt::AltModifier);
        QMenu* tlm = window_->menuBar()->actions().at(1)->menu();
        QTRY_VERIFY(tlm->isVisible());
        QTest::keyClick(tlm, Qt::Key_Escape);
    }

    void withoutBeaconsTheNavigatorKeysDoNothing() {
        // With no file opened, neither Ctrl+G nor PageDown asks for a record or shows one.
        QTest::keyClick(Selector(3), Qt::Key_G, Qt::ControlModifier);
        QTest::keyClick(Selector(3), Qt::Key_PageDown);
        QVERIFY(asker_.Offered.empty());
        QVERIFY(Text("Text2").isEmpty());
        QVERIFY(Value(0).isEmpty());
    }

    void arrowKeysSelectTheNeighbouringChannel() {
        // Three records are enough to give the selectors values to select.
        OpenWithDialog({WriteLog({"three.kss", 3, 1, ""})});
        struct Step {
            Qt::Key key;
            int channel;  // selected and focused afterwards
        };
        // Channel 3 stands in column 1, row 2; 48 at the foot of column 1.
        const Step steps[] = {{Qt::Key_Down, 6},  {Qt::Key_Right, 7}, {Qt::Key_Right, 8},
                              {Qt::Key_Right, 8}, {Qt::Key_Up, 5},    {Qt::Key_Left, 4},
                              {Qt::Key_Left, 3},  {Qt::Key_Left, 3},  {Qt::Key_Up, 0},
                              {Qt::Key_Up, 0}};
        Selector(3)->setFocus(Qt::TabFocusReason);
        for (const Step& s : steps) {
            QTest::keyClick(Focused(), s.key);
            QCOMPARE(window_->CurrentChannel(), s.channel);
            QCOMPARE(Focused(), Selector(static_cast<std::size_t>(s.channel)));
            QVERIFY(Selector(static_cast<std::size_t>(s.channel))->isChecked());
            // The selected channel's value box is marked with a pale yellow background.
            QCOMPARE(Find<QLineEdit>(QStringLiteral("Text1_%1").arg(s.channel))
                         ->palette()
                         .color(QPalette::Base),
                     QColor(255, 255, 192));
        }
        // The last step left channel 0 selected, and the chart frame's title names it.
        QCOMPARE(Find<QGroupBox>("Frame1")->title(), QStringLiteral("abs SD log block"));
        Selector(48)->setFocus(Qt::TabFocusReason);
        // Down from the foot of column 1 goes on to channel 1, the top of the next column.
        QTest::keyClick(Focused(), Qt::Key_Down);
        QCOMPARE(window_->CurrentChannel(), 1);
        // Space on a focused selector charts it, as a click does.
        QTest::keyClick(Focused(), Qt::Key_Down);
        QTest::keyClick(Selector(17), Qt::Key_Space);
        QCOMPARE(window_->CurrentChannel(), 17);
    }

    void tabRunsDownTheColumnsAndSkipsTheTexts() {
        // The loop starts at index 1 because focus is already on the first expected widget.
        Selector(0)->setFocus(Qt::TabFocusReason);
        QList<QWidget*> expected;
        for (std::size_t channel : ui::GridNavigation::ColumnOrder()) {
            expected << Selector(channel);
        }
        // After the selectors, Tab reaches the two switches, Command1 and the navigator; the value
        // boxes and labels are never reached.
        expected << Find<QWidget>("Check1") << Find<QWidget>("Check2") << Find<QWidget>("Command1")
                 << Find<QWidget>("HScroll1");
        QList<QWidget*> reached{Focused()};
        for (int i = 1; i < expected.size(); ++i) {
            QTest::keyClick(Focused(), Qt::Key_Tab);
            reached << Focused();
        }
        QCOMPARE(reached, expected);
        // Tab from the navigator wraps to the first selector, and Backtab goes back to the
        // navigator.
        QTest::keyClick(Focused(), Qt::Key_Tab);
        QCOMPARE(Focused(), Selector(0));
        QTest::keyClick(Focused(), Qt::Key_Backtab);
        QCOMPARE(Focused(), Find<QWidget>("HScroll1"));
    }

    void theHiddenChannelIsNeverFocusedOrCharted() {
        OpenWithDialog({WriteLog({"three.kss", 3, 1, ""})});
        // Channel 58 has a selector, but it is hidden, takes no focus and is not shown in the
        // grid.
        auto* hidden = Selector(58);
        QCOMPARE(hidden->text(), QStringLiteral("ADCS errMask"));
        QVERIFY(!hidden->isVisible());
        QCOMPARE(hidden->focusPolicy(), Qt::NoFocus);
        QVERIFY(!ui::GridNavigation::Shown(58));
        // Arrows from its neighbours in the column order pass over it.
        Selector(57)->setFocus(Qt::TabFocusReason);
        // Down from 57 skips 58 and lands on 59.
        QTest::keyClick(Focused(), Qt::Key_Down);
        QCOMPARE(window_->CurrentChannel(), 59);
        // Neither a click nor SelectChannel(58) changes the current channel away from 59.
        hidden->click();
        window_->SelectChannel(58);
        QCOMPARE(window_->CurrentChannel(), 59);
        QVERIFY(!hidden->isChecked());
        // Its value is still decoded for the report.
        QCOMPARE(Value(58), QStringLiteral("0"));
    }

    void dataLabelsShowPlainText() {
        tools::BeaconBuilder beacon;
        // Address texts that look like HTML show whether labels render markup or print it.
        beacon.Address("<h1>AB", "<b>CD");
        OpenWithDialog({WriteBeacon(QStringLiteral("markup.kss"), beacon)});
        QVERIFY2(Text("Label6").contains(QStringLiteral("<h1>AB")), qPrintable(Text("Label6")));
        // Every label, not just the one holding data, must use plain text.
        for (QLabel* label : window_->findChildren<QLabel*>()) {
            QVERIFY2(label->textFormat() == Qt::PlainText, qPrintable(label->objectName()));
        }
        const QFontMetrics metrics(Find<QLabel>("Label6")->font());
        // The size hint equals the width of the raw text, so the label is sized for the characters
        // as written, not for rendered markup.
        QCOMPARE(Find<QLabel>("Label6")->sizeHint().width(),
                 metrics.horizontalAdvance(Text("Label6")));
    }
};

}  // namespace orvanta::test
