// SPDX-License-Identifier: MIT
#pragma once

#include <string_view>

#include <QString>

#include "window/WindowCtl.h"

namespace nvr::window {

// A drop-down list. Entries keep the order in which they were added; positions count from 0 and
// -1 means "no entry". Selections made here raise no notification: only a user's choice does.
class ComboBoxCtl : public WindowCtl {
    Q_OBJECT

public:
    // Adds an entry at the end and returns its position; the selection does not change (adding
    // to an empty list selects nothing).
    int AddEntry(const QString& text);
    int AddEntry(std::wstring_view text);
    int EntryCount() const;
    QString EntryText(int position) const; // empty for a position outside the list
    void RemoveAll();                      // the list is empty and nothing is selected

    void SetSelection(int position); // a position outside the list selects nothing
    int Selection() const;

    // The first entry after position `after` whose whole text equals `text`, letter case
    // ignored; -1 when there is none.
    int FindExact(const QString& text, int after = -1) const;
};

} // namespace nvr::window
