// SPDX-License-Identifier: MIT
#include "PdfCatalog.h"

#include <exception>
#include <stdexcept>

#include <QFile>
#include <QIODevice>
#include <qpdf/Pipeline.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFWriter.hh>

namespace nvr::planner {

namespace {

// The end of qpdf's output: a Qt device, which a failed write stops.
class DeviceEnd : public Pipeline {
public:
    // The name is what qpdf gives this stage in its messages. There is no next stage, because this
    // one is the end of the chain.
    explicit DeviceEnd(QIODevice& device)
        : Pipeline("the report's file", nullptr), m_device(device) {}

    // A short or failed write throws with the device's own error text. This unwinds qpdf's write
    // into CopyPdfWithLanguage's catch, which returns that text.
    void write(unsigned char const* data, size_t length) override {
        const auto size = static_cast<qint64>(length);
        if (m_device.write(reinterpret_cast<const char*>(data), size) != size) {
            throw std::runtime_error(m_device.errorString().toStdString());
        }
    }
    // Nothing is held back between writes, so there is nothing to flush.
    void finish() override {}

private:
    QIODevice& m_device;
};

} // namespace

QString CopyPdfWithLanguage(const QString& from, QIODevice& to, const QString& language) {
    try {
        QPDF pdf;
        pdf.processFile(QFile::encodeName(from).constData());
        QPDFObjectHandle catalog = pdf.getRoot();
        // replaceKey overwrites any /Lang the source already had. The tag is stored as a Unicode
        // text string.
        catalog.replaceKey("/Lang", QPDFObjectHandle::newUnicodeString(language.toStdString()));
        // A fresh dictionary replaces the whole of /ViewerPreferences, so any other preference the
        // source file set is dropped.
        QPDFObjectHandle preferences = QPDFObjectHandle::newDictionary();
        preferences.replaceKey("/DisplayDocTitle", QPDFObjectHandle::newBool(true));
        catalog.replaceKey("/ViewerPreferences", preferences);
        QPDFWriter writer(pdf);
        DeviceEnd end(to);
        writer.setOutputPipeline(&end);
        // Streams go across as Qt wrote them, neither unpacked nor packed again.
        writer.setDecodeLevel(qpdf_dl_none);
        // Together with no decoding, this leaves each stream's bytes and filters exactly as read.
        writer.setCompressStreams(false);
        writer.write();
    } catch (const std::exception& error) {
        return QString::fromUtf8(error.what());
    }
    return {};
}

} // namespace nvr::planner
