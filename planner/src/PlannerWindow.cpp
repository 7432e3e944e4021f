// SPDX-License-Identifier: MIT
#include "planner/PlannerWindow.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <utility>

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QPrintDialog>
#include <QPrinter>
#include <QProgressDialog>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QSplitter>
#include <QStatusBar>
#include <QTableView>
#include <QUndoStack>
#include <QVBoxLayout>

#include "LoadWithProgress.h"
#include "ModelEditor.h"
#include "NetworkDock.h"
#include "Texts.h"
#include "plan/Capacity.h"
#include "plan/ReportWriters.h"
#include "plan/Rules.h"
#include "planner/RecorderEditor.h"
#include "planner/ReportPdf.h"
#include "planner/VolumeChart.h"
#include "res/Version.h"
#include "window/Announcer.h"
#include "window/StaticText.h"

namespace nvr::planner {

namespace {

// A long report's progress in a window-modal dialog, shown at once. The window's events are
// handled between the report's pieces, so it never waits long, and Cancel stops the report.
ReportProgress ProgressIn(QProgressDialog& dialog) {
    dialog.setWindowModality(Qt::WindowModal);
    dialog.setMinimumDuration(0);
    dialog.setAutoClose(false);
    dialog.setAutoReset(false);
    return [&dialog](std::size_t done, std::size_t total) {
        constexpr std::size_t kMost = 1U << 30U;
        dialog.setMaximum(static_cast<int>(std::min(total, kMost)));
        dialog.setValue(static_cast<int>(std::min({done, total, kMost})));
        QCoreApplication::processEvents();
        return !dialog.wasCanceled();
    };
}

// Translated when a dialog asks, after the program has installed its translations.
QString PlanFilter() {
    return QObject::tr("Plan files (*.json);;All files (*)");
}

// Faults shown in a message at most: the first of them, then how many more there are, so that the
// message of a plan with thousands fits the screen and is written at once.
constexpr std::size_t kFaultsShown = 10;

QString FaultLines(const QStringList& first, std::size_t total) {
    QString text = first.mid(0, static_cast<qsizetype>(kFaultsShown)).join('\n');
    const std::size_t more = total - std::min(kFaultsShown, static_cast<std::size_t>(first.size()));
    if (more > 0) {
        text += '\n' + (more == 1 ? QObject::tr("... and 1 more fault.")
                                  : QObject::tr("... and %1 more faults.").arg(more));
    }
    return text;
}

QString FaultLines(const PlanEvaluation& evaluation) {
    QStringList lines;
    for (const plan::PlanError* error : FirstErrors(evaluation, kFaultsShown)) {
        lines << ToQString(error->Text());
    }
    return FaultLines(lines, ErrorCount(evaluation));
}

} // namespace

PlannerWindow::PlannerWindow(QWidget* parent) : QMainWindow(parent) {
    setAcceptDrops(true);
    BuildCentre();
    BuildMenus();
    m_network = std::make_unique<NetworkDock>(m_document, *this);
    connect(&m_document, &PlanDocument::Changed, this, &PlannerWindow::RefreshRecorderList);
    connect(&m_document, &PlanDocument::CurrentRecorderChanged, this,
            &PlannerWindow::ShowCurrentRecorder);
    connect(&m_document, &PlanDocument::FilePathChanged, this, &PlannerWindow::UpdateTitle);
    connect(&m_document, &PlanDocument::ModifiedChanged, this, &PlannerWindow::UpdateTitle);
    RefreshRecorderList(PlanChange{0, 0, m_document.Plan().recorders.size(), true, {}, {}});
    ShowCurrentRecorder();
    UpdateTitle();
    statusBar()->showMessage(tr("Figures follow every edit."));
}

PlannerWindow::~PlannerWindow() {
    // The document goes after the window's widgets; its undo history, going with it, may still say
    // the plan changed, which the window no longer shows.
    disconnect(&m_document, nullptr, this, nullptr);
}

void PlannerWindow::BuildCentre() {
    m_centre = std::make_unique<QSplitter>(Qt::Horizontal, this);
    QSplitter* splitter = m_centre.get();

    auto* side = new QWidget(splitter);
    auto* sideLayout = new QVBoxLayout(side);
    auto* recordersLabel = new QLabel(tr("Rec&orders:"), side);
    m_recorders = new QListWidget(side);
    m_recorders->setAccessibleName(tr("Recorders"));
    // Each entry is one line of text: laid out once for all, not one by one for every recorder
    // of a plan of thousands when it opens.
    m_recorders->setUniformItemSizes(true);
    // And a thousand at a time between turns of the event loop, the first ones in view first: a
    // plan of ten thousand opens without the window waiting for all of them.
    m_recorders->setLayoutMode(QListView::Batched);
    m_recorders->setBatchSize(1000);
    recordersLabel->setBuddy(m_recorders);
    auto* addRecorder = new QPushButton(tr("Add recor&der"), side);
    m_removeRecorder = new QPushButton(tr("Remo&ve recorder"), side);
    sideLayout->addWidget(recordersLabel);
    sideLayout->addWidget(m_recorders, 1);
    sideLayout->addWidget(addRecorder);
    sideLayout->addWidget(m_removeRecorder);
    connect(addRecorder, &QPushButton::clicked, this, &PlannerWindow::AddRecorder);
    connect(m_removeRecorder, &QPushButton::clicked, this, &PlannerWindow::RemoveRecorder);
    connect(m_recorders, &QListWidget::currentRowChanged, this, &PlannerWindow::ChooseRecorder);
    // The chosen recorder's figures are said even when they are the same as the last one's.
    connect(m_recorders, &QListWidget::currentRowChanged, this,
            [this] { m_announcer->Announce(m_editor->Verdict()); });

    // Everything about the chosen recorder scrolls as one page, so the window fits small screens.
    auto* scroll = new QScrollArea(splitter);
    scroll->setWidgetResizable(true);
    scroll->setAccessibleName(tr("Chosen recorder"));
    // Its fields take the focus, and it scrolls to each; the page itself is no Tab stop, which
    // would show no focus.
    scroll->setFocusPolicy(Qt::NoFocus);
    auto* page = new QWidget(scroll);
    auto* pageLayout = new QVBoxLayout(page);
    m_fileNotice = new nvr::window::StaticText(page);
    m_fileNotice->setObjectName(QStringLiteral("File notice"));
    m_fileNotice->setAccessibleName(tr("File notice"));
    m_fileNotice->setTextFormat(Qt::PlainText);
    m_fileNotice->setWordWrap(true);
    m_fileNotice->setFrameShape(QFrame::StyledPanel);
    m_fileNotice->setMargin(6);
    m_fileNotice->setVisible(false);
    pageLayout->addWidget(m_fileNotice);
    m_editor = new RecorderEditor(m_document, page);
    m_announcer = new nvr::window::Announcer(page);
    // A change of the figures or faults is said as it happens, wherever the focus is.
    connect(m_editor, &RecorderEditor::VerdictChanged, m_announcer,
            &nvr::window::Announcer::Announce);
    connect(m_editor, &RecorderEditor::Done, m_announcer, &nvr::window::Announcer::AnnounceFirst);
    m_chart = new VolumeChart(m_document, page);
    pageLayout->addWidget(m_editor);
    pageLayout->addWidget(m_chart);
    scroll->setWidget(page);

    splitter->addWidget(side);
    splitter->addWidget(scroll);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({180, 820});
    setCentralWidget(splitter);
}

void PlannerWindow::BuildMenus() {
    QMenu* file = menuBar()->addMenu(tr("&File"));
    file->addAction(tr("&New"), QKeySequence::New, this, &PlannerWindow::New);
    file->addAction(tr("&Open..."), QKeySequence::Open, this, &PlannerWindow::Open);
    m_recentMenu = file->addMenu(tr("Open &Recent"));
    connect(m_recentMenu, &QMenu::aboutToShow, this, &PlannerWindow::FillRecentMenu);
    file->addSeparator();
    file->addAction(tr("&Save"), QKeySequence::Save, this, &PlannerWindow::Save);
    // Ctrl+Shift+S on every desktop: Qt's standard key for Save As is none on some.
    file->addAction(tr("Save &As..."), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S), this,
                    &PlannerWindow::SaveAsChosen);
    file->addSeparator();
    file->addAction(tr("Export P&DF Report..."), this, &PlannerWindow::ExportPdfChosen);
    file->addAction(tr("Export &CSV..."), this, &PlannerWindow::ExportCsvChosen);
    file->addAction(tr("&Print..."), QKeySequence::Print, this, &PlannerWindow::Print);
    file->addSeparator();
    file->addAction(tr("&Quit"), QKeySequence::Quit, this, &QWidget::close);

    QMenu* edit = menuBar()->addMenu(tr("&Edit"));
    QAction* undo = m_document.UndoStack().createUndoAction(this, tr("&Undo"));
    undo->setShortcuts(QKeySequence::Undo);
    QAction* redo = m_document.UndoStack().createRedoAction(this, tr("&Redo"));
    // Ctrl+Y first, the shortcut the menu shows, on every desktop; Ctrl+Shift+Z as well.
    redo->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    // Undo and redo say what they took back or did again; the figures that follow are said after.
    // A list with the focus says its entry, which the undo may have changed.
    connect(undo, &QAction::triggered, this, [this] {
        AnnounceFocusedList();
        m_announcer->AnnounceFirst(tr("Undone: %1.").arg(m_document.UndoStack().redoText()));
    });
    connect(redo, &QAction::triggered, this, [this] {
        AnnounceFocusedList();
        m_announcer->AnnounceFirst(tr("Redone: %1.").arg(m_document.UndoStack().undoText()));
    });
    edit->addAction(undo);
    edit->addAction(redo);
    edit->addSeparator();
    edit->addAction(tr("Add Recor&der"), this, &PlannerWindow::AddRecorder);
    edit->addAction(tr("Remo&ve Recorder"), this, &PlannerWindow::RemoveRecorder);
    edit->addAction(tr("Add &Camera"), QKeySequence(Qt::CTRL | Qt::Key_Plus), m_editor,
                    &RecorderEditor::AddCamera);
    edit->addAction(tr("Re&move Cameras"), m_editor, &RecorderEditor::RemoveSelectedCameras);
    edit->addSeparator();
    edit->addAction(tr("&Bit-Rate Model..."), this, [this] {
        ModelEditor editor(m_document, this);
        editor.exec();
    });

    QMenu* help = menuBar()->addMenu(tr("&Help"));
    help->addAction(tr("&About NVR Storage Planner"), this, &PlannerWindow::About);
}

QString PlannerWindow::PlanName() const {
    return m_document.FilePath().isEmpty() ? tr("Untitled")
                                           : QFileInfo(m_document.FilePath()).completeBaseName();
}

QString PlannerWindow::PlanFolder() const {
    return m_document.FilePath().isEmpty() ? QString()
                                           : QFileInfo(m_document.FilePath()).absolutePath();
}

QString PlannerWindow::InPlanFolder(const QString& name) const {
    return m_document.FilePath().isEmpty() ? name : QDir(PlanFolder()).filePath(name);
}

void PlannerWindow::UpdateTitle() {
    const QString name = m_document.FilePath().isEmpty()
                             ? tr("Untitled")
                             : QFileInfo(m_document.FilePath()).fileName();
    setWindowTitle(tr("%1[*] - NVR Storage Planner").arg(name));
    setWindowModified(m_document.IsModified());
    UpdateFileNotice();
}

QString PlannerWindow::OldVersionNotice() const {
    return tr("This plan was read from a version-%1 plan file. Its cameras give the figures they "
              "gave, but its disks are now counted as their makers sell them (capacity rule %2: "
              "1 TB = 10^12 bytes) with a reserve kept free, so its capacities and days until full "
              "are less than version %1 showed. Saving writes the file as version %3.")
        .arg(m_document.FileVersion())
        .arg(ToQString(std::string(plan::CapacityRuleName(m_document.Plan().capacityRule))))
        .arg(plan::kPlanVersion);
}

void PlannerWindow::UpdateFileNotice() {
    const bool old = m_document.FileVersion() < plan::kPlanVersion;
    m_fileNotice->SetShownText(old ? OldVersionNotice() : QString());
    m_fileNotice->setVisible(old);
}

void PlannerWindow::RefreshRecorderList(const PlanChange& change) {
    const auto& recorders = m_document.Plan().recorders;
    const int count = static_cast<int>(recorders.size());
    const auto title = [&recorders](int row) {
        return ToQString(plan::RecorderTitle(recorders[static_cast<std::size_t>(row)],
                                             static_cast<std::size_t>(row)));
    };
    {
        const QSignalBlocker block(m_recorders);
        const auto first = static_cast<int>(change.first);
        // Taken out and added at once: one by one, each would move those after it. Entries added
        // come with their names, not each named after as a change of the list.
        int added = 0;
        if (change.removed > change.inserted) {
            m_recorders->model()->removeRows(first,
                                             static_cast<int>(change.removed - change.inserted));
        }
        if (change.inserted > change.removed) {
            added = static_cast<int>(change.inserted - change.removed);
            QStringList titles;
            titles.reserve(added);
            for (int row = first; row < first + added; ++row) {
                titles << title(row);
            }
            m_recorders->insertItems(first, titles);
        }
        const auto rename = [this, &title](int from, int to) {
            for (int row = from; row < to; ++row) {
                const QString text = title(row);
                QListWidgetItem* item = m_recorders->item(row);
                if (item->text() != text) {
                    item->setText(text);
                }
            }
        };
        // Unnamed recorders after those added or removed are named by their new positions.
        const int end =
            change.settings || change.Resized() ? count : first + static_cast<int>(change.inserted);
        rename(change.settings ? 0 : first, first);
        rename(first + added, end);
        m_recorders->setCurrentRow(count == 0 ? -1
                                              : static_cast<int>(m_document.CurrentRecorder()));
    }
    m_removeRecorder->setEnabled(count > 1);
}

void PlannerWindow::ShowCurrentRecorder() {
    const QSignalBlocker block(m_recorders);
    m_recorders->setCurrentRow(static_cast<int>(m_document.CurrentRecorder()));
}

void PlannerWindow::ChooseRecorder(int row) {
    if (row >= 0) {
        m_document.SetCurrentRecorder(static_cast<std::size_t>(row));
    }
}

void PlannerWindow::FillRecentMenu() {
    m_recentMenu->clear();
    const QStringList files = m_recent.Files();
    for (int i = 0; i < files.size(); ++i) {
        const QString& path = files[i];
        m_recentMenu->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(QFileInfo(path).fileName()),
                                this, [this, path] {
                                    // A file gone since is offered no more.
                                    if (MaybeSave() && !OpenFile(path) &&
                                        !QFileInfo::exists(path)) {
                                        m_recent.Remove(path);
                                    }
                                });
    }
    m_recentMenu->setEnabled(true);
    if (files.isEmpty()) {
        m_recentMenu->addAction(tr("(none)"))->setEnabled(false);
    }
}

void PlannerWindow::AnnounceFocusedList() {
    const auto* list = qobject_cast<const QComboBox*>(QApplication::focusWidget());
    // A list that also takes typed text is said when the undo left it on one of its entries.
    if (list != nullptr && (!list->isEditable() || list->findText(list->currentText()) >= 0)) {
        m_announcer->AnnounceFirst(tr("%1.").arg(list->currentText()));
    }
}

void PlannerWindow::Tell(const QString& message) {
    // Shown until the next message, and said.
    statusBar()->showMessage(message);
    m_announcer->AnnounceFirst(message);
}

void PlannerWindow::ShowProblem(const QString& title, const QString& text) {
    // Window-modal and not waited for, so the event loop and any test driving it keep running.
    auto* box = new QMessageBox(QMessageBox::Warning, title, text, QMessageBox::Ok, this);
    // File names and faults quote what users and files wrote: words, never markup.
    box->setTextFormat(Qt::PlainText);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setObjectName(QStringLiteral("problem"));
    box->open();
}

QMessageBox::StandardButton PlannerWindow::Ask(const QString& title, const QString& text,
                                               QMessageBox::StandardButtons buttons,
                                               QMessageBox::StandardButton preferred) {
    QMessageBox box(QMessageBox::Warning, title, text, buttons, this);
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(preferred);
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

bool PlannerWindow::MaybeSave() {
    if (!m_document.IsModified()) {
        return true;
    }
    const auto answer =
        Ask(tr("Unsaved changes"),
            tr("The plan %1 has changes that are not saved. Save them first?").arg(PlanName()),
            QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, QMessageBox::Save);
    if (answer == QMessageBox::Save) {
        return Save();
    }
    return answer == QMessageBox::Discard;
}

bool PlannerWindow::OpenFile(const QString& path) {
    std::optional<LoadedPlan> loaded = LoadWithProgress(*this, path, m_progressAfter);
    if (!loaded) {
        Tell(tr("%1 was not opened: cancelled. The plan is as it was.").arg(path));
        return false;
    }
    const QStringList faults = loaded->faults;
    if (!faults.isEmpty()) {
        ShowProblem(tr("Cannot open the plan"),
                    tr("%1 was not opened:\n%2")
                        .arg(QFileInfo(path).fileName(),
                             FaultLines(faults, static_cast<std::size_t>(faults.size()))));
        return false;
    }
    m_document.Adopt(std::move(*loaded), path);
    m_recent.Add(path);
    m_recorders->setCurrentRow(0);
    ChooseRecorder(0);
    m_announcer->Announce(m_editor->Verdict());
    m_announcer->AnnounceFirst(tr("Recorder %1.").arg(m_recorders->currentItem()->text()));
    QString opened = !HasErrors(m_document.Evaluation())
                         ? tr("Opened %1.").arg(path)
                         : tr("Opened %1; its faults are shown beside their fields.").arg(path);
    if (m_document.FileVersion() < plan::kPlanVersion) {
        opened += ' ' + OldVersionNotice();
    }
    Tell(opened);
    return true;
}

bool PlannerWindow::SaveTo(const QString& path) {
    const SaveOutcome outcome = m_document.SaveAs(path);
    if (!outcome.Saved()) {
        ShowProblem(tr("The plan was not saved"),
                    tr("%1\nThe file as it was before is unchanged; the plan stays unsaved.")
                        .arg(outcome.error));
        return false;
    }
    m_recent.Add(path);
    UpdateFileNotice();
    Tell(tr("Saved %1.").arg(path));
    return true;
}

bool PlannerWindow::ExportPdf(const QString& path) {
    QProgressDialog progress(tr("Writing the report to %1…").arg(path), tr("Cancel"), 0, 0, this);
    const ReportOutcome outcome =
        WriteReportPdf(m_document.Plan(), m_document.Evaluation(), PlanName(), QDate::currentDate(),
                       path, ProgressIn(progress));
    progress.reset();
    if (outcome.cancelled) {
        Tell(tr("Report cancelled; no file was written."));
        return false;
    }
    if (!outcome.Written()) {
        ShowProblem(tr("The report was not written"), outcome.error);
        return false;
    }
    Tell(tr("Report written to %1.").arg(path));
    return true;
}

bool PlannerWindow::ExportCsv(const QString& path) {
    const PlanEvaluation& evaluation = m_document.Evaluation();
    const std::optional<plan::PlanReport> report = ReportOf(m_document.Plan(), evaluation);
    if (!report) {
        ShowProblem(tr("No CSV for a plan with faults"), FaultLines(evaluation));
        return false;
    }
    const SaveOutcome outcome = SaveFile(path, QByteArray::fromStdString(plan::CsvReport(*report)));
    if (!outcome.Saved()) {
        ShowProblem(tr("The CSV file was not written"), outcome.error);
        return false;
    }
    Tell(tr("CSV written to %1.").arg(path));
    return true;
}

void PlannerWindow::New() {
    if (MaybeSave()) {
        m_document.Reset(PlanDocument::NewPlan(), QString());
        m_recorders->setCurrentRow(0);
        ChooseRecorder(0);
    }
}

void PlannerWindow::Open() {
    if (!MaybeSave()) {
        return;
    }
    const QString path =
        QFileDialog::getOpenFileName(this, tr("Open Plan"), PlanFolder(), PlanFilter());
    if (!path.isEmpty()) {
        OpenFile(path);
    }
}

bool PlannerWindow::Save() {
    return m_document.FilePath().isEmpty() ? SaveAsChosen() : SaveAsked(m_document.FilePath());
}

bool PlannerWindow::SaveAsChosen() {
    const QString path = ChooseFileToWrite(tr("Save Plan"), m_document.FilePath(), PlanFilter(),
                                           QStringLiteral("json"));
    return !path.isEmpty() && SaveAsked(path);
}

bool PlannerWindow::SaveAsked(const QString& path) {
    if (HasErrors(m_document.Evaluation())) {
        if (Ask(tr("The plan has faults"),
                tr("The plan has faults; nvr-estimate computes nothing for it until they are "
                   "put right:\n%1\nSave it with its faults?")
                    .arg(FaultLines(m_document.Evaluation())),
                QMessageBox::Save | QMessageBox::Cancel,
                QMessageBox::Cancel) != QMessageBox::Save) {
            return false;
        }
    }
    // Asked once: saved, the file is of the version written.
    if (path == m_document.FilePath() && m_document.FileVersion() < plan::kPlanVersion &&
        Ask(tr("Save as version %1").arg(plan::kPlanVersion),
            tr("%1 is a version-%2 plan file. Saved, it becomes a version-%3 file, which "
               "nvr-estimate and nvr-planner from before plan version %3 cannot open.\n"
               "Save it as version %3?")
                .arg(path)
                .arg(m_document.FileVersion())
                .arg(plan::kPlanVersion),
            QMessageBox::Save | QMessageBox::Cancel, QMessageBox::Save) != QMessageBox::Save) {
        return false;
    }
    if (path == m_document.FilePath() && m_document.ChangedOnDisk() &&
        Ask(tr("The file was changed"),
            tr("%1 was changed by another program or window since this plan was opened or saved. "
               "Replace it with this plan?")
                .arg(path),
            QMessageBox::Save | QMessageBox::Cancel, QMessageBox::Cancel) != QMessageBox::Save) {
        return false;
    }
    return SaveTo(path);
}

QString PlannerWindow::ChooseFileToWrite(const QString& title, const QString& start,
                                         const QString& filter, const QString& suffix) {
    QFileDialog dialog(this, title, start, filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // Known to the dialog, the suffix is added before it asks whether to replace a file.
    dialog.setDefaultSuffix(suffix);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return {};
    }
    QString path = dialog.selectedFiles().front();
    // A dialog of the desktop's own may hand the name back as typed: asked here, then.
    if (QFileInfo(path).suffix().isEmpty()) {
        path += '.' + suffix;
        if (QFileInfo::exists(path) &&
            Ask(title, tr("%1 already exists. Replace it?").arg(QFileInfo(path).fileName()),
                QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes) {
            return {};
        }
    }
    return path;
}

void PlannerWindow::ExportPdfChosen() {
    const QString path = ChooseFileToWrite(tr("Export PDF Report"),
                                           InPlanFolder(PlanName() + QStringLiteral(".pdf")),
                                           tr("PDF files (*.pdf)"), QStringLiteral("pdf"));
    if (!path.isEmpty()) {
        ExportPdf(path);
    }
}

void PlannerWindow::ExportCsvChosen() {
    const QString path =
        ChooseFileToWrite(tr("Export CSV"), InPlanFolder(PlanName() + QStringLiteral(".csv")),
                          tr("CSV files (*.csv)"), QStringLiteral("csv"));
    if (!path.isEmpty()) {
        ExportCsv(path);
    }
}

void PlannerWindow::Print() {
    QPrinter printer(QPrinter::HighResolution);
    // The printer's own margins are often a few millimetres: the report keeps its own unless the
    // user sets others in the dialog. The job goes by the plan's name in the printer's queue.
    SetReportMargins(printer);
    printer.setDocName(PlanName());
    QPrintDialog dialog(&printer, this);
    dialog.setWindowTitle(tr("Print Report"));
    if (dialog.exec() != QDialog::Accepted) {
        return;
    }
    QProgressDialog progress(tr("Printing the report…"), tr("Cancel"), 0, 0, this);
    const ReportOutcome outcome =
        PrintReport(m_document.Plan(), m_document.Evaluation(), PlanName(), QDate::currentDate(),
                    printer, ProgressIn(progress));
    progress.reset();
    if (outcome.cancelled) {
        // Pages sent to a printer are its own; a file printed to is removed, not left half.
        printer.abort();
        if (!printer.outputFileName().isEmpty()) {
            QFile::remove(printer.outputFileName());
        }
        Tell(tr("Printing cancelled."));
    } else if (!outcome.Written()) {
        ShowProblem(tr("The report was not printed"), outcome.error);
    }
}

void PlannerWindow::AddRecorder() {
    m_document.InsertRecorder(tr("Add recorder"), m_document.Plan().recorders.size(),
                              PlanDocument::NewRecorder(8));
    m_recorders->setCurrentRow(m_recorders->count() - 1);
}

void PlannerWindow::RemoveRecorder() {
    const int row = m_recorders->currentRow();
    if (row < 0 || m_recorders->count() <= 1) {
        return;
    }
    m_document.RemoveRecorder(tr("Remove recorder"), static_cast<std::size_t>(row));
}

void PlannerWindow::About() {
    QMessageBox::about(this, tr("About NVR Storage Planner"),
                       tr("NVR Storage Planner %1\nPlans the recording storage of whole sets of "
                          "network video recorders, on the same figures as nvr-estimate.")
                           .arg(QStringLiteral(NVR_VERSION_STRING)));
}

void PlannerWindow::closeEvent(QCloseEvent* event) {
    if (MaybeSave()) {
        event->accept();
    } else {
        event->ignore();
    }
}

void PlannerWindow::dragEnterEvent(QDragEnterEvent* event) {
    const QList<QUrl> urls = event->mimeData()->urls();
    if (urls.size() == 1 && urls.front().isLocalFile()) {
        event->acceptProposedAction();
    }
}

void PlannerWindow::dropEvent(QDropEvent* event) {
    const QList<QUrl> urls = event->mimeData()->urls();
    if (urls.size() != 1 || !urls.front().isLocalFile()) {
        return;
    }
    event->acceptProposedAction();
    if (MaybeSave()) {
        OpenFile(urls.front().toLocalFile());
    }
}

} // namespace nvr::planner
