// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/FileOutputView.h"

#include "app/PathText.h"

namespace orvanta::app {

void FileOutputView::ReportFailure(const FileError& failure, MessagePresenter& messages) {
    // One text serves both outputs, so the status line and the warning message give the same words
    // for the failure.
    const QString text = PathText::FailureText(failure);
    ShowStatus(text);
    messages.Show(text, Title(), MessagePresenter::Icon::Warning);
}

}  // namespace orvanta::app
