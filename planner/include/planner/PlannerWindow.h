// SPDX-License-Identifier: MIT
#pragma once

#include <chrono>
#include <memory>

#include <QMainWindow>
#include <QMessageBox>
#include <QString>

#include "planner/PlanDocument.h"
#include "planner/RecentFiles.h"

class QAction;
class QListWidget;
class QMenu;
class QPushButton;
class QSplitter;

namespace nvr::planner {

class RecorderEditor;
class VolumeChart;
} // namespace nvr::planner
namespace nvr::window {
class Announcer;
class StaticText;
} // namespace nvr::window
namespace nvr::planner {

// The planner's main window: the plan as a document (new, open, save, recent files, undo), its
// recorders in a list, the chosen recorder's editor and pictures, and the exports.
class PlannerWindow : public QMainWindow {
    Q_OBJECT

public:
    explicit PlannerWindow(QWidget* parent = nullptr);
    ~PlannerWindow() override;

    PlanDocument& Document() { return m_document; }
    RecorderEditor& Editor() { return *m_editor; }
    QListWidget& Recorders() { return *m_recorders; }

    // Each says what went wrong in a message and returns false; they ask nothing of the user.
    // A plan file is read beside the window's events, which go on meanwhile; a read that takes
    // longer than `ProgressAfter` shows its progress, and the user may cancel it, which keeps the
    // plan as it was and returns false.
    bool OpenFile(const QString& path);
    void SetProgressAfter(std::chrono::milliseconds wait) { m_progressAfter = wait; }
    bool SaveTo(const QString& path);
    bool ExportPdf(const QString& path);
    bool ExportCsv(const QString& path);

    // The title's name for the plan: its file's name, or "Untitled".
    QString PlanName() const;
    // The folder of the plan's file, where the file dialogs start; empty for a plan not saved yet,
    // whose dialogs start where the program did.
    QString PlanFolder() const;
    // A file of this name in the plan's folder.
    QString InPlanFolder(const QString& name) const;

protected:
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void BuildMenus();
    void BuildCentre();
    void UpdateTitle();
    // Shows, while the plan is of an older plan-file version than this program writes, how its
    // figures differ from those the older version showed.
    void UpdateFileNotice();
    QString OldVersionNotice() const;
    // Puts the recorders a change replaced, and those after them when they moved, into the list.
    void RefreshRecorderList(const PlanChange& change);
    void ShowCurrentRecorder();
    void ChooseRecorder(int row);
    void FillRecentMenu();
    void ShowProblem(const QString& title, const QString& text);
    // Shows `message` in the status bar and has the screen reader say it.
    void Tell(const QString& message);
    // Has the entry of the list with the focus said first, when a list has it.
    void AnnounceFocusedList();
    // Asks a question and waits for the answer; the text is shown as it is, never as markup.
    QMessageBox::StandardButton Ask(const QString& title, const QString& text,
                                    QMessageBox::StandardButtons buttons,
                                    QMessageBox::StandardButton preferred);
    // Asks whether to save unsaved changes first; false when the user cancels.
    bool MaybeSave();
    // A file to write chosen in a dialog: a name typed without `suffix` gets it, and an existing
    // file of the name with it is replaced only when the user says so. Empty when cancelled.
    QString ChooseFileToWrite(const QString& title, const QString& start, const QString& filter,
                              const QString& suffix);
    // Saves to `path` once the user agreed to what the save would do: keep a plan's faults,
    // replace a file someone else wrote since.
    bool SaveAsked(const QString& path);

    void New();
    void Open();
    bool Save();
    bool SaveAsChosen();
    void ExportPdfChosen();
    void ExportCsvChosen();
    void Print();
    void AddRecorder();
    void RemoveRecorder();
    void About();

    PlanDocument m_document;
    // Everything in the window that shows or edits the document. Declared after the document, it
    // goes before it: an editor still open never writes into a document already gone.
    std::unique_ptr<QSplitter> m_centre;
    RecentFiles m_recent;
    QListWidget* m_recorders = nullptr;
    QPushButton* m_removeRecorder = nullptr;
    RecorderEditor* m_editor = nullptr;
    VolumeChart* m_chart = nullptr;
    QMenu* m_recentMenu = nullptr;
    nvr::window::Announcer* m_announcer = nullptr;
    nvr::window::StaticText* m_fileNotice = nullptr;
    // Long enough that a plan of a few recorders opens without a dialog flashing by.
    std::chrono::milliseconds m_progressAfter{500};
};

} // namespace nvr::planner
