// SPDX-License-Identifier: MIT
#include "bench/FloorWindow.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGroupBox>
#include <QGuiApplication>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStringList>

#include "res/ControlIds.h"

using namespace nvr::res;
using namespace nvr::window;

namespace {

constexpr int kRowsInUse = 8;
constexpr int kClosedComboHeight = 12; // dialog units of a drop-down list's selection field

// True when any bit of the mask is set in the control's style, so a mask of several bits matches
// if even one of them is present.
bool Has(const ControlTemplate& control, std::uint32_t style) {
    return (control.style & style) != 0;
}

// Falls back to Liberation Sans when the template's face is not installed. Points become pixels at
// the screen's logical DPI: 8 points at 96 DPI gives 8 * 96 / 72 = 10.67, rounded to 11 px.
QFont TemplateFont(const DialogTemplate& dialogTemplate) {
    QString family = QString::fromStdString(dialogTemplate.fontFace);
    if (!QFontDatabase::hasFamily(family)) {
        family = QStringLiteral("Liberation Sans");
    }
    QFont font(family);
    const double dpi = QGuiApplication::primaryScreen()->logicalDotsPerInchY();
    font.setPixelSize(static_cast<int>(std::lround(dialogTemplate.fontPoints * dpi / 72.0)));
    return font;
}

// Dialog units to pixels, from the font's average letter width and height.
class Scale {
public:
    // The 52 letters are two alphabets, so letters / 26 is twice the average width, and (that + 1)
    // / 2 halves it rounding up. For example, 364 px gives 14, then (14 + 1) / 2 = 7 px.
    explicit Scale(const QFont& font) {
        const QFontMetrics metrics(font);
        const int letters = metrics.horizontalAdvance(
            QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
        m_x = (letters / 26 + 1) / 2;
        m_y = metrics.height();
    }
    // A horizontal dialog unit is a quarter of the average letter width and a vertical one an
    // eighth of the line height. With m_x 7, 100 units is round(175.0) = 175 px; with m_y 16, 12
    // units is 24 px.
    int X(int units) const { return static_cast<int>(std::lround(units * m_x / 4.0)); }
    int Y(int units) const { return static_cast<int>(std::lround(units * m_y / 8.0)); }

private:
    int m_x = 0;
    int m_y = 0;
};

// Center wins when both center and right are set; neither gives left.
Qt::Alignment Horizontal(const ControlTemplate& control) {
    if (Has(control, ControlStyle::AlignCenter)) {
        return Qt::AlignHCenter;
    }
    return Has(control, ControlStyle::AlignRight) ? Qt::AlignRight : Qt::AlignLeft;
}

// Each widget is parented to the window, which owns and deletes it. A kind not listed in the
// switch yields nullptr.
QWidget* CreatePlainWidget(const ControlTemplate& control, QDialog& window) {
    const QString text = QString::fromStdString(control.text);
    switch (control.kind) {
    case ControlKind::RadioButton:
        return new QRadioButton(text, &window);
    case ControlKind::CheckBox:
        return new QCheckBox(text, &window);
    case ControlKind::PushButton: {
        auto* button = new QPushButton(text, &window);
        // Keeps Enter from clicking whichever button has focus, since QDialog otherwise makes a
        // focused auto-default button the default.
        button->setAutoDefault(false);
        return button;
    }
    case ControlKind::GroupBox: {
        auto* group = new QGroupBox(text, &window);
        // Group boxes lie above later controls in the stacking order set below, so mouse events
        // pass through to the controls they frame.
        group->setAttribute(Qt::WA_TransparentForMouseEvents);
        return group;
    }
    case ControlKind::Static: {
        auto* label = new QLabel(text, &window);
        // Without the vertical-centering style, text starts at the top as multi-line text would.
        const bool oneLine = Has(control, ControlStyle::CenterVertically);
        label->setAlignment(Horizontal(control) | (oneLine ? Qt::AlignVCenter : Qt::AlignTop));
        return label;
    }
    case ControlKind::Edit: {
        auto* edit = new QLineEdit(text, &window);
        edit->setReadOnly(Has(control, ControlStyle::ReadOnly));
        edit->setFrame(Has(control, ControlStyle::Border));
        edit->setAlignment(Horizontal(control) | Qt::AlignVCenter);
        return edit;
    }
    case ControlKind::ComboBox:
        // Left empty here; SetFirstState fills the lists.
        return new QComboBox(&window);
    }
    return nullptr;
}

// Finds a control's widget by id in a table indexed by id.
class ById {
public:
    // Negative ids are skipped. The table grows to id + 1 with null slots, and a repeated id keeps
    // the last widget added.
    void Add(int id, QWidget* widget) {
        if (id < 0) {
            return;
        }
        if (static_cast<std::size_t>(id) >= m_widgets.size()) {
            m_widgets.resize(static_cast<std::size_t>(id) + 1, nullptr);
        }
        m_widgets[static_cast<std::size_t>(id)] = widget;
    }
    // Unchecked: the id must be within the table, and ids never added read as null.
    QWidget* operator[](int id) const { return m_widgets[static_cast<std::size_t>(id)]; }
    // Unchecked cast: the caller must know the control's kind.
    template <class Widget> Widget* As(int id) const { return static_cast<Widget*>((*this)[id]); }

private:
    std::vector<QWidget*> m_widgets;
};

// Every control in template order, placed, styled and stacked first-on-top; radio buttons
// grouped from a group-starting control to the next.
ById CreateControls(const DialogTemplate& dialogTemplate, QDialog& window, const Scale& scale) {
    ById byId;
    // The button group radios are currently added to. Radios not separated by a group-starting
    // control share one exclusive group.
    QButtonGroup* radios = nullptr;
    for (const ControlTemplate& control : dialogTemplate.controls) {
        QWidget* widget = CreatePlainWidget(control, window);
        // Reset before the radio is added, so a group-starting radio opens the new group itself.
        if (Has(control, ControlStyle::Group)) {
            radios = nullptr;
        }
        if (auto* radio = qobject_cast<QRadioButton*>(widget)) {
            if (radios == nullptr) {
                radios = new QButtonGroup(&window);
            }
            radios->addButton(radio);
        }
        int height = scale.Y(control.height);
        // A combo box's template height covers its opened list; only the closed field is sized,
        // e.g. min(Y(100), Y(12)) gives Y(12).
        if (control.kind == ControlKind::ComboBox) {
            height = std::min(height, scale.Y(kClosedComboHeight));
        }
        widget->setGeometry(scale.X(control.x), scale.Y(control.y), scale.X(control.width), height);
        // Static text and group boxes never take focus. Other controls without the tab-stop style
        // get focus only by click, which keeps them out of the Tab order.
        if (control.kind == ControlKind::Static || control.kind == ControlKind::GroupBox) {
            widget->setFocusPolicy(Qt::NoFocus);
        } else if (!Has(control, ControlStyle::TabStop)) {
            widget->setFocusPolicy(Qt::ClickFocus);
        }
        widget->setEnabled(!Has(control, ControlStyle::Disabled));
        widget->setVisible(Has(control, ControlStyle::Visible));
        if (!control.description.empty()) {
            widget->setAccessibleName(QString::fromStdString(control.description));
        }
        // Each widget goes below all earlier ones, so the first control in the template ends on
        // top.
        widget->lower();
        byId.Add(control.id, widget);
    }
    return byId;
}

// The first state: lists filled, 8 rows in use at their starting entries, the rest hidden.
void SetFirstState(const ById& byId, QDialog& window) {
    // Combo entries in index order. The indices chosen below depend on it; disk size index 7 is "2
    // TB".
    const QStringList resolutions = {QStringLiteral("1920x1080"), QStringLiteral("1280x720"),
                                     QStringLiteral("640x352"), QStringLiteral("640x480"),
                                     QStringLiteral("704x480")};
    const QStringList qualities = {QStringLiteral("Highest"), QStringLiteral("High"),
                                   QStringLiteral("Standard"), QStringLiteral("Low"),
                                   QStringLiteral("Lowest")};
    const QStringList frameRates = {
        QStringLiteral("30"), QStringLiteral("25"), QStringLiteral("15"),
        QStringLiteral("12"), QStringLiteral("7"),  QStringLiteral("6"),
        QStringLiteral("3"),  QStringLiteral("2"),  QStringLiteral("1")};
    const QStringList audio = {QStringLiteral("OFF"), QStringLiteral("ON")};
    const QStringList diskSizes = {
        QStringLiteral("160 GB"), QStringLiteral("250 GB"), QStringLiteral("320 GB"),
        QStringLiteral("500 GB"), QStringLiteral("750 GB"), QStringLiteral("1 TB"),
        QStringLiteral("1.5 TB"), QStringLiteral("2 TB"),   QStringLiteral("3 TB"),
        QStringLiteral("4 TB"),   QStringLiteral("6 TB"),   QStringLiteral("8 TB"),
        QStringLiteral("10 TB")};

    window.setWindowTitle(QStringLiteral("NVR Recording Calculator"));
    QIcon icon;
    // Every file in the icon's resource directory is added in name order. An empty directory
    // leaves an empty icon.
    const QDir iconGroup(QStringLiteral(":/icons/%1").arg(kWindowIconId));
    for (const QString& name : iconGroup.entryList(QDir::Files, QDir::Name)) {
        icon.addFile(iconGroup.filePath(name));
    }
    window.setWindowIcon(icon);

    // Controls of the template that this window does not use stay hidden.
    for (int id :
         {ControlId::VideoGroup, ControlId::Ntsc, ControlId::Pal, ControlId::LegendGroup,
          ControlId::LegendCif, ControlId::Legend2Cif, ControlId::LegendD1, ControlId::LegendField1,
          ControlId::LegendField2, ControlId::LegendField3, ControlId::LogoArea, ControlId::Note}) {
        byId[id]->hide();
    }
    // Starting choices: eight channels and the disk taken from the list, so the custom size keeps
    // 500 but is disabled.
    byId.As<QRadioButton>(ControlId::EightChannels)->setChecked(true);
    byId.As<QRadioButton>(ControlId::DiskFromList)->setChecked(true);
    byId.As<QLineEdit>(ControlId::CustomSize)->setText(QStringLiteral("500"));
    byId[ControlId::CustomSize]->setEnabled(false);

    // Rows below kRowsInUse, and the kAllRow row, are in use. They get frame rates and audio at
    // index 1 ("ON"). Other rows get no frame rates and no audio selection (index -1).
    for (int row = 0; row < kGridRowCount; ++row) {
        const bool inUse = row < kRowsInUse || row == kAllRow;
        auto* resolution = byId.As<QComboBox>(ControlId::ResolutionList + row);
        auto* quality = byId.As<QComboBox>(ControlId::QualityList + row);
        auto* frameRate = byId.As<QComboBox>(ControlId::FrameRateList + row);
        auto* audioList = byId.As<QComboBox>(ControlId::AudioList + row);
        resolution->addItems(resolutions);
        quality->addItems(qualities);
        audioList->addItems(audio);
        audioList->setCurrentIndex(inUse ? 1 : -1);
        if (inUse) {
            frameRate->addItems(frameRates);
        }
        // The kAllRow row has no enable box or per-row controls to show here.
        if (row == kAllRow) {
            continue;
        }
        // Every channel row's box is checked, unused rows included.
        byId.As<QCheckBox>(ControlId::EnableBox + row)->setChecked(true);
        // Unused rows keep the visibility their template style gave them.
        if (row >= kRowsInUse) {
            continue;
        }
        for (int base : {ControlId::EnableBox, ControlId::ChannelLabel, ControlId::ResolutionList,
                         ControlId::QualityList, ControlId::FrameRateList, ControlId::AudioList,
                         ControlId::DataPerHour, ControlId::DataPerDay}) {
            byId[base + row]->show();
        }
    }
    auto* diskSize = byId.As<QComboBox>(ControlId::DiskSizeList);
    diskSize->addItems(diskSizes);
    diskSize->setCurrentIndex(7);
}

} // namespace

// The font is set before Scale and the controls are built, so dialog units and the child widgets
// follow it. The flags give a title bar with only a system menu and a close button.
std::unique_ptr<QDialog> BuildFloorWindow(const DialogTemplate& dialogTemplate) {
    auto window = std::make_unique<QDialog>();
    const QFont font = TemplateFont(dialogTemplate);
    window->setFont(font);
    const Scale scale(font);
    window->setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    window->setFixedSize(scale.X(dialogTemplate.width), scale.Y(dialogTemplate.height));
    // The id table is needed only to set the first state. The widgets stay owned by the window
    // after it is gone.
    const ById byId = CreateControls(dialogTemplate, *window, scale);
    SetFirstState(byId, *window);
    return window;
}
