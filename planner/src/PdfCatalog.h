// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

class QIODevice;

namespace nvr::planner {

// Copies the PDF file at `from` into `to` with what Qt's PDF writer leaves out of the document's
// catalog: the language of its words (`language`, a BCP 47 tag such as "en"), where screen readers
// look for it, and a viewer's word to show the document's title rather than its file's name. The
// file is read an object at a time as it is copied, its streams as they are. Returns why it
// failed, or nothing.
QString CopyPdfWithLanguage(const QString& from, QIODevice& to, const QString& language);

} // namespace nvr::planner
