// SPDX-License-Identifier: MIT
#include "Report.h"

#include <utility>
#include <vector>

#include <QBuffer>
#include <QCoreApplication>
#include <QFont>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QScreen>
#include <QTextCursor>
#include <QUrl>
#include <QXmlStreamWriter>

#include "Charts.h"
#include "Texts.h"
#include "plan/Capacity.h"
#include "plan/Layout.h"
#include "plan/Rules.h"

namespace nvr::planner {

namespace {

const QSize kChartSize(900, 420);

QString Cell(const QString& text, bool header = false) {
    const char* tag = header ? "th" : "td";
    return QStringLiteral("<%1>%2</%1>").arg(QLatin1String(tag), text.toHtmlEscaped());
}

QString Row(const QStringList& cells, bool header = false) {
    QString row = QStringLiteral("<tr>");
    for (const QString& cell : cells) {
        row += Cell(cell, header);
    }
    return row + QStringLiteral("</tr>");
}

QString Trimmed(const std::string& text) {
    return ToQString(text).trimmed();
}

QString CameraTable(const plan::RecorderResult& result) {
    QString html =
        QStringLiteral("<table border='1' cellspacing='0' cellpadding='2' width='100%'>");
    html += Row({QObject::tr("Camera"), QObject::tr("Recording"), QObject::tr("Resolution"),
                 QObject::tr("Quality"), QObject::tr("Frame rate"), QObject::tr("Audio"),
                 QObject::tr("Hours/day"), QObject::tr("MB/hour"), QObject::tr("GB/day"),
                 QObject::tr("Mbit/s")},
                true);
    for (const plan::CameraResult& camera : result.cameras) {
        const plan::Camera& settings = camera.settings;
        const bool figures = settings.enabled && camera.supported;
        html +=
            Row({ToQString(camera.name), settings.enabled ? QObject::tr("on") : QObject::tr("off"),
                 ToQString(settings.resolution), ToQString(settings.quality),
                 QString::number(settings.frameRate),
                 settings.audio ? QObject::tr("on") : QObject::tr("off"),
                 FigureText(settings.hoursPerDay), Trimmed(camera.mbPerHourText),
                 Trimmed(camera.gbPerDayText),
                 figures ? ToQString(plan::MbitText(camera.mbitPerSecond)) : QString()});
    }
    html += Row({QObject::tr("Total"),
                 {},
                 {},
                 {},
                 {},
                 {},
                 {},
                 Trimmed(result.totals.mbPerHourText),
                 Trimmed(result.totals.gbPerDayText),
                 ToQString(plan::MbitText(result.totals.mbitPerSecond))},
                true);
    return html + QStringLiteral("</table>");
}

QString StorageLines(const plan::RecorderResult& result) {
    QStringList lines;
    lines << QObject::tr("Storage: %1").arg(ToQString(plan::ArrayText(result.storage)));
    lines << QObject::tr(
                 "Raw %1 GB; usable %2 GB = %3 TB = %4 TiB; reserve %5 GB; recordable %6 GB")
                 .arg(Trimmed(result.rawGBText), Trimmed(result.usableGBText),
                      Trimmed(result.usableTBText), Trimmed(result.usableTiBText),
                      Trimmed(result.reserveGBText), Trimmed(result.recordableGBText));
    lines << (result.recording ? QObject::tr("Until full: %1 (%2)")
                                     .arg(Trimmed(result.hoursText), Trimmed(result.daysText))
                               : QObject::tr("Until full: never, no camera is recording"));
    if (result.retention) {
        const plan::RetentionResult& retention = *result.retention;
        const QString target =
            retention.marginPercent > 0.0
                ? QObject::tr("%1 days + %2 % margin")
                      .arg(FigureText(retention.days), FigureText(retention.marginPercent))
                : QObject::tr("%1 days").arg(FigureText(retention.days));
        lines << QObject::tr("Retention target %1: %2; capacity needed %3 GB")
                     .arg(target, retention.met ? QObject::tr("met") : QObject::tr("NOT met"),
                          Trimmed(retention.neededGBText));
        if (plan::SingleDisk(result.storage)) {
            lines << QObject::tr("Smallest single disk holding it: %1")
                         .arg(retention.smallestLabel ? ToQString(*retention.smallestLabel)
                                                      : QObject::tr("none"));
        }
        lines << QObject::tr("Array needed: %1")
                     .arg(retention.neededStorage
                              ? QObject::tr("%1, %2 bays")
                                    .arg(ToQString(plan::ArrayText(*retention.neededStorage)))
                                    .arg(plan::BaysOf(*retention.neededStorage))
                              : QObject::tr("more than %1 bays").arg(plan::kMaxDisks));
    }
    for (const plan::LimitCheck& limit : result.limits) {
        lines << (limit.broken ? QObject::tr("Limit broken: %1") : QObject::tr("Limit kept: %1"))
                     .arg(ToQString(limit.text));
    }
    if (result.recordersNeeded > 1) {
        QStringList reasons;
        for (const std::string& reason : result.recordersNeededReasons) {
            reasons << ToQString(reason);
        }
        lines << QObject::tr("Recorders of this kind needed: %1, for its %2")
                     .arg(result.recordersNeeded)
                     .arg(reasons.join(QStringLiteral(", ")));
    }
    QString html;
    for (const QString& line : lines) {
        html += QStringLiteral("<p>%1</p>").arg(line.toHtmlEscaped());
    }
    return html;
}

// Pictures are added once the text is set: setting it empties the document's resources.
using Pictures = std::vector<std::pair<QString, QImage>>;

void AddPicture(Pictures& pictures, const QString& name, QChart& chart) {
    pictures.emplace_back(name, RenderChart(chart, kChartSize));
}

QString Picture(const QString& name) {
    return QStringLiteral("<p><img src='%1' width='560'></p>").arg(name);
}

} // namespace

std::unique_ptr<QTextDocument> BuildReport(const plan::Plan& plan, const PlanEvaluation& evaluation,
                                           const QString& planName, QDate date) {
    auto document = std::make_unique<QTextDocument>();
    QFont font = document->defaultFont();
    font.setPointSizeF(8.0);
    document->setDefaultFont(font);
    Pictures pictures;
    QString html =
        QStringLiteral("<h1>%1</h1>")
            .arg(QObject::tr("Recording storage plan: %1").arg(planName).toHtmlEscaped());
    html += QStringLiteral("<p>%1</p>")
                .arg(QObject::tr("Date: %1").arg(date.toString(Qt::ISODate)).toHtmlEscaped());
    for (std::size_t i = 0; i < plan.recorders.size(); ++i) {
        const auto& result = evaluation.recorders[i];
        const QString name = ToQString(plan::RecorderTitle(plan.recorders[i], i));
        html += QStringLiteral("<h2>%1</h2>").arg(name.toHtmlEscaped());
        if (!result) {
            html += QStringLiteral("<p>%1</p>")
                        .arg(QObject::tr("No figures: this recorder's settings have faults.")
                                 .toHtmlEscaped());
            for (const plan::PlanError* error : ErrorsOf(evaluation, i)) {
                html += QStringLiteral("<p>%1</p>").arg(ToQString(error->Text()).toHtmlEscaped());
            }
            continue;
        }
        const std::size_t cameras = result->cameras.size();
        const QString sizes =
            cameras == 1
                ? QObject::tr("%1 channels, 1 camera").arg(result->channels)
                : QObject::tr("%1 channels, %2 cameras").arg(result->channels).arg(cameras);
        html += QStringLiteral("<p>%1</p>").arg(sizes.toHtmlEscaped());
        html += CameraTable(*result);
        html += StorageLines(*result);
        const QString picture = QStringLiteral("chart://share-%1").arg(i);
        AddPicture(pictures, picture, *MakeShareChart(&*result));
        html += Picture(picture);
    }
    if (const std::optional<plan::PlanReport> whole = ReportOf(plan, evaluation)) {
        const plan::PlanReport& report = *whole;
        html += QStringLiteral("<h2>%1</h2>").arg(QObject::tr("Whole plan").toHtmlEscaped());
        html += QStringLiteral("<p>%1</p>")
                    .arg(QObject::tr("%1 MB per hour, %2 GB per day, %3 Mbit/s; usable %4 GB, "
                                     "recordable %5 GB")
                             .arg(Trimmed(report.totals.mbPerHourText),
                                  Trimmed(report.totals.gbPerDayText),
                                  ToQString(plan::MbitText(report.totals.mbitPerSecond)),
                                  Trimmed(report.usableGBText), Trimmed(report.recordableGBText))
                             .toHtmlEscaped());
    }
    const QString retention = QStringLiteral("chart://retention");
    AddPicture(pictures, retention, *MakeRetentionChart(plan, evaluation));
    html += Picture(retention);
    html += QStringLiteral("<h3>%1</h3><p>%2</p>")
                .arg(QObject::tr("Units").toHtmlEscaped(),
                     (ToQString(plan::UnitsText(plan.capacityRule)) +
                      QObject::tr(". Audio adds 64 kbit/s. GB per day counts each camera's hours "
                                  "per day."))
                         .toHtmlEscaped());
    document->setHtml(html);
    document->setMetaInformation(QTextDocument::DocumentTitle, planName);
    for (const auto& [name, image] : pictures) {
        document->addResource(QTextDocument::ImageResource, QUrl(name), image);
    }
    return document;
}

void SetReportMargins(QPagedPaintDevice& device) {
    device.setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
}

void PrintReport(QTextDocument& report, QPagedPaintDevice& device) {
    // Letters as typed, each its own glyph: a ligature ("ffi" in "Office") comes back from the PDF
    // as one sign, which searching and reading aloud do not take for its letters. Latin text
    // needs no shaping to be drawn right.
    QFont font = report.defaultFont();
    font.setStyleStrategy(QFont::PreferNoShaping);
    report.setDefaultFont(font);
    // Without a device of its own the document is laid out at the screen's logical resolution and
    // scaled to the device's; a page of the printable area's size at that resolution prints text
    // at its point size.
    const QScreen* screen = QGuiApplication::primaryScreen();
    const double dpi = screen != nullptr ? screen->logicalDotsPerInchY() : 96.0;
    report.setPageSize(device.pageLayout().paintRect(QPageLayout::Point).size() * (dpi / 72.0));
    report.print(&device);
}

SaveOutcome WriteReportPdf(QTextDocument& report, const QString& path) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        const QString title = report.metaInformation(QTextDocument::DocumentTitle);
        writer.setTitle(title);
        writer.setCreator(QStringLiteral("nvr-planner"));
        // Qt's PDF writer has no document language of its own: the XMP metadata says it.
        writer.setDocumentXmpMetadata(ReportMetadata(title, ReportLanguage()));
        writer.setPageSize(QPageSize(QPageSize::A4));
        SetReportMargins(writer);
        PrintReport(report, writer);
    }
    return SaveFile(path, buffer.data());
}

QString ReportLanguage() {
    // The translation of the report's words says which language they are in.
    return QCoreApplication::translate("nvr::planner::Report", "en",
                                       "the BCP 47 tag of the language of this translation");
}

QByteArray ReportMetadata(const QString& title, const QString& language) {
    // XMP, an RDF/XML packet: the title, the language, the format and the program.
    QByteArray xmp;
    QXmlStreamWriter xml(&xmp);
    xml.writeProcessingInstruction(QStringLiteral("xpacket"),
                                   QStringLiteral("begin='' id='W5M0MpCehiHzreSzNTczkc9d'"));
    xml.writeNamespace(QStringLiteral("adobe:ns:meta/"), QStringLiteral("x"));
    const QString rdf = QStringLiteral("http://www.w3.org/1999/02/22-rdf-syntax-ns#");
    const QString dc = QStringLiteral("http://purl.org/dc/elements/1.1/");
    const QString xmpBasic = QStringLiteral("http://ns.adobe.com/xap/1.0/");
    xml.writeNamespace(rdf, QStringLiteral("rdf"));
    xml.writeNamespace(dc, QStringLiteral("dc"));
    xml.writeNamespace(xmpBasic, QStringLiteral("xmp"));
    xml.writeStartElement(QStringLiteral("adobe:ns:meta/"), QStringLiteral("xmpmeta"));
    xml.writeStartElement(rdf, QStringLiteral("RDF"));
    xml.writeStartElement(rdf, QStringLiteral("Description"));
    xml.writeAttribute(rdf, QStringLiteral("about"), QString());
    xml.writeStartElement(dc, QStringLiteral("title"));
    xml.writeStartElement(rdf, QStringLiteral("Alt"));
    xml.writeStartElement(rdf, QStringLiteral("li"));
    xml.writeAttribute(QStringLiteral("xml:lang"), QStringLiteral("x-default"));
    xml.writeCharacters(title);
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeStartElement(dc, QStringLiteral("language"));
    xml.writeStartElement(rdf, QStringLiteral("Bag"));
    xml.writeTextElement(rdf, QStringLiteral("li"), language);
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeTextElement(dc, QStringLiteral("format"), QStringLiteral("application/pdf"));
    xml.writeTextElement(xmpBasic, QStringLiteral("CreatorTool"), QStringLiteral("nvr-planner"));
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeProcessingInstruction(QStringLiteral("xpacket"), QStringLiteral("end='w'"));
    return xmp;
}

} // namespace nvr::planner
