// SPDX-License-Identifier: MIT
// The planner's floor for whole-process start-up (tools/measure-planner-startup.sh): a main window
// built plainly with what the planner's window shows as it opens a plan of three recorders, the
// same menus, recorder list, form, camera table, results and figures tables, and no charts,
// shown at the planner's size until it is closed.

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QSplitter>
#include <QStatusBar>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Gives the window File, Edit and Help menus with their shortcuts; no action is connected to
// anything, so choosing one, Quit included, runs nothing.
void AddMenus(QMainWindow& window) {
    QMenu* file = window.menuBar()->addMenu(QStringLiteral("&File"));
    file->addAction(QStringLiteral("&New"), QKeySequence::New);
    file->addAction(QStringLiteral("&Open..."), QKeySequence::Open);
    // Open Recent is an empty submenu: its menu object is built, but it holds no entries.
    file->addMenu(QStringLiteral("Open &Recent"));
    file->addSeparator();
    file->addAction(QStringLiteral("&Save"), QKeySequence::Save);
    file->addAction(QStringLiteral("Save &As..."), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    file->addSeparator();
    file->addAction(QStringLiteral("Export P&DF Report..."));
    file->addAction(QStringLiteral("Export &CSV..."));
    file->addAction(QStringLiteral("&Print..."), QKeySequence::Print);
    file->addSeparator();
    file->addAction(QStringLiteral("&Quit"), QKeySequence::Quit);
    QMenu* edit = window.menuBar()->addMenu(QStringLiteral("&Edit"));
    edit->addAction(QStringLiteral("&Undo"), QKeySequence::Undo);
    edit->addAction(QStringLiteral("&Redo"), QKeySequence(Qt::CTRL | Qt::Key_Y));
    edit->addSeparator();
    edit->addAction(QStringLiteral("Add Recor&der"));
    edit->addAction(QStringLiteral("Remo&ve Recorder"));
    edit->addAction(QStringLiteral("Add &Camera"), QKeySequence(Qt::CTRL | Qt::Key_Plus));
    edit->addAction(QStringLiteral("Re&move Cameras"));
    window.menuBar()->addMenu(QStringLiteral("&Help"))->addAction(QStringLiteral("&About"));
}

// Builds a table of `rows` rows with one column per heading, under `parent`, so that every cell
// holds an item: the first column "Camera 1", "Camera 2" and so on, every other column
// "1920x1080".
QTableWidget* Table(const QStringList& headings, int rows, QWidget* parent) {
    auto* table = new QTableWidget(rows, static_cast<int>(headings.size()), parent);
    table->setHorizontalHeaderLabels(headings);
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < table->columnCount(); ++column) {
            table->setItem(row, column,
                           new QTableWidgetItem(column == 0
                                                    ? QStringLiteral("Camera %1").arg(row + 1)
                                                    : QStringLiteral("1920x1080")));
        }
    }
    // Each column is sized to its contents, so laying out the header measures the text of every
    // item in the table.
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    return table;
}

// Builds the page of one recorder, top to bottom in one column: the recorder and storage forms,
// the camera table with its buttons, the results grid, and then the two figures tables side by
// side. Every widget is a child of the page or of its group boxes, so deleting the page deletes
// them all.
QWidget* Page(QWidget* parent) {
    auto* page = new QWidget(parent);
    auto* layout = new QVBoxLayout(page);
    auto* recorder = new QGroupBox(QStringLiteral("Recorder"), page);
    auto* form = new QFormLayout(recorder);
    form->addRow(QStringLiteral("&Name:"), new QLineEdit(QStringLiteral("Shop"), recorder));
    auto* channels = new QComboBox(recorder);
    channels->addItems({"4", "8", "16", "32", "64"});
    form->addRow(QStringLiteral("C&hannels:"), channels);
    layout->addWidget(recorder);

    auto* storage = new QGroupBox(QStringLiteral("Storage"), page);
    auto* storageForm = new QFormLayout(storage);
    auto* disk = new QComboBox(storage);
    // An editable combo box carries a line edit beside its list, so this box builds one more
    // widget than the others.
    disk->setEditable(true);
    disk->addItems({"1 TB", "2 TB", "4 TB", "8 TB", "12 TB", "16 TB", "20 TB"});
    storageForm->addRow(QStringLiteral("Disk si&ze:"), disk);
    storageForm->addRow(QStringLiteral("Number of dis&ks:"), new QSpinBox(storage));
    auto* raid = new QComboBox(storage);
    raid->addItems({"Single disk", "RAID 0", "RAID 1", "RAID 5", "RAID 6", "RAID 10"});
    storageForm->addRow(QStringLiteral("Disk &layout:"), raid);
    storageForm->addRow(QStringLiteral("Hot s&pares:"), new QSpinBox(storage));
    storageForm->addRow(QStringLiteral("Reser&ve:"), new QDoubleSpinBox(storage));
    // The check box and its spin box share one row with no label, laid out side by side.
    auto* keep = new QHBoxLayout;
    keep->addWidget(new QCheckBox(QStringLiteral("Keep recordings for"), storage));
    keep->addWidget(new QDoubleSpinBox(storage));
    storageForm->addRow(keep);
    storageForm->addRow(QStringLiteral("Safety &margin:"), new QDoubleSpinBox(storage));
    layout->addWidget(storage);

    auto* cameras = new QGroupBox(QStringLiteral("Cameras"), page);
    auto* camerasLayout = new QVBoxLayout(cameras);
    // Eight rows, the cameras of one recorder, under ten headings.
    camerasLayout->addWidget(Table({"Name", "Resolution", "Codec", "Quality", "Frame rate", "Audio",
                                    "Hours a day", "MB/hour", "GB/day", "Mbit/s"},
                                   8, cameras));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(new QPushButton(QStringLiteral("Add c&amera"), cameras));
    buttons->addWidget(new QPushButton(QStringLiteral("Remove cameras"), cameras));
    camerasLayout->addLayout(buttons);
    layout->addWidget(cameras);

    auto* results = new QGroupBox(QStringLiteral("Results"), page);
    auto* grid = new QGridLayout(results);
    const QStringList figures = {"Total MB per hour",    "Total GB per day", "Total Mbit/s",
                                 "Raw capacity",         "Usable capacity",  "Reserve",
                                 "Recordable",           "Hours until full", "Days until full",
                                 "Retention target met", "Capacity needed",  "Disks needed"};
    // Two figures to a row: figure i goes to row i / 2, with its label in column 0 or 2 and its
    // value just right of it. For example, i = 4 lands in row 2, columns 0 and 1, and i = 5 in row
    // 2, columns 2 and 3, so the twelve figures fill six rows.
    for (int i = 0; i < figures.size(); ++i) {
        grid->addWidget(new QLabel(figures[i] + ':', results), i / 2, (i % 2) * 2);
        grid->addWidget(new QLabel(QStringLiteral("1234.56"), results), i / 2, (i % 2) * 2 + 1);
    }
    layout->addWidget(results);

    auto* figuresRow = new QHBoxLayout;
    // The per-camera table has eight rows, and the recorders table has three, one for each name in
    // the list at the side.
    figuresRow->addWidget(Table({"Camera", "GB per day", "Share of the day"}, 8, page));
    figuresRow->addWidget(
        Table({"Recorder", "Days until full", "Retention target", "Target with margin"}, 3, page));
    layout->addLayout(figuresRow);
    return page;
}

} // namespace

// Builds the whole window plainly, shows it, and runs the event loop until it is closed; the
// splitter and everything under it belong to the window.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("three-recorders.json - NVR Storage Planner"));
    AddMenus(window);
    auto* splitter = new QSplitter(Qt::Horizontal, &window);
    auto* side = new QWidget(splitter);
    auto* sideLayout = new QVBoxLayout(side);
    sideLayout->addWidget(new QLabel(QStringLiteral("Rec&orders:"), side));
    auto* list = new QListWidget(side);
    list->addItems({"Shop", "Yard", "Office"});
    // The stretch of 1 gives the list all spare height, while the two buttons keep their natural
    // size.
    sideLayout->addWidget(list, 1);
    sideLayout->addWidget(new QPushButton(QStringLiteral("Add recor&der"), side));
    sideLayout->addWidget(new QPushButton(QStringLiteral("Remo&ve recorder"), side));
    auto* scroll = new QScrollArea(splitter);
    // A resizable widget stretches the page to the viewport's width, so only its height scrolls.
    scroll->setWidgetResizable(true);
    // The page is built under the scroll area, and setWidget then moves it into the scroll area's
    // viewport.
    scroll->setWidget(Page(scroll));
    // Both panes already have the splitter as parent; these calls fix their order, with the list
    // on the left and the page on the right.
    splitter->addWidget(side);
    splitter->addWidget(scroll);
    // The 180 and 820 add up to the window's 1000-pixel width, so the list side stays narrow.
    splitter->setSizes({180, 820});
    window.setCentralWidget(splitter);
    window.statusBar()->showMessage(QStringLiteral("Opened three-recorders.json."));
    // The window is sized before it is shown, so its first frame is laid out at this size.
    window.resize(1000, 680);
    window.show();
    // The event loop returns once the last window closes, and its value becomes the process's exit
    // status.
    return QApplication::exec();
}
