#pragma once

// The reminder window's headings and lists read back as --list writes them, so that a window
// test can compare what the window shows with the text output of the same day.

#include "support/windowtests.h"
#include "views/listoutput.h"
#include "views/reminders.h"

#include <QLabel>
#include <QListWidget>
#include <QStringList>
#include <QWidget>

namespace kalender::windowtests {

inline QStringList ListLines(const QWidget* reminder, const char* name) {
    QStringList lines;
    const auto* list = Control<QListWidget>(reminder, name);
    for (int i = 0; i < list->count(); ++i)
        lines << list->item(i)->text();
    return lines;
}

// The reminder window as --list writes it: the headings and the three lists.
inline QString AsListOutput(const QWidget* reminder) {
    const ReminderLists lists{ListLines(reminder, "List1"), ListLines(reminder, "List2"),
                              ListLines(reminder, "List3")};
    return FormatReminderListText(Control<QLabel>(reminder, "Label1")->text(), lists);
}

} // namespace kalender::windowtests
