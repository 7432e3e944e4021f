// SPDX-License-Identifier: MIT
#include "NetworkEditor.h"

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

#include "FormRows.h"
#include "NetworkFigures.h"
#include "Texts.h"
#include "WheelNeedsFocus.h"
#include "plan/Keys.h"
#include "plan/Rules.h"
#include "planner/PlanDocument.h"
#include "window/DropDownList.h"
#include "window/StaticText.h"

namespace nvr::planner {

namespace {

// A label's words as a screen reader should say the field's name: without the mnemonic's '&' and
// the colon.
QString Plain(QString label) {
    // Example: "&Project name:" becomes "Project name"; a label with no colon keeps its last
    // character.
    label.remove('&');
    if (label.endsWith(':')) {
        label.chop(1);
    }
    return label;
}

// A row of the form whose field is named by its visible label, with its fault, made in `parent`,
// beside it.
template <typename Widget>
FaultedField<Widget> FieldRow(QFormLayout* form, const QString& label, Widget* field,
                              QWidget* parent) {
    // The fault's accessible name is the label's words with " fault" added, such as "Capacity
    // fault", so a screen reader says which field it belongs to.
    FaultedField<Widget> row(field, QObject::tr("%1 fault").arg(Plain(label)), parent);
    field->setAccessibleName(Plain(label));
    WheelNeedsFocus::InstallOn(field);
    row.AddTo(form, label);
    return row;
}

QLineEdit* MakeText(QWidget* parent) {
    auto* field = new QLineEdit(parent);
    // Every text field of this editor takes at most 200 characters, whatever is pasted.
    field->setMaxLength(200);
    return field;
}

// Each sets a field to the plan's value only where it differs, so that a field being typed into
// keeps the text and the cursor the user left there.
void SetText(QLineEdit* field, const QString& text) {
    if (field->text() != text) {
        field->setText(text);
    }
}

template <typename Field, typename Value> void SetValue(Field* field, Value value) {
    if (field->value() != value) {
        field->setValue(value);
    }
}

// The entries of a list, changed in place where their number stays, and the chosen row.
void SetEntries(QListWidget* list, const QStringList& entries, int row) {
    // A change in the number of entries rebuilds the list, which clears its current row; the loop
    // after it then finds every text equal.
    if (list->count() != entries.size()) {
        list->clear();
        list->addItems(entries);
    }
    // With the count unchanged, only the texts that differ are set: renaming one link in a list of
    // three rewrites one item and leaves the other two alone.
    for (int i = 0; i < entries.size(); ++i) {
        if (list->item(i)->text() != entries[i]) {
            list->item(i)->setText(entries[i]);
        }
    }
    // Set last, since clear() above drops the current row; a row of -1 leaves no row chosen.
    if (list->currentRow() != row) {
        list->setCurrentRow(row);
    }
}

// A list of choices, each with the plan's text as its data, showing `current`; a text of the plan
// that is none of the choices is offered too, so that the list shows what the plan says.
void SetChoices(QComboBox* list, const QStringList& texts, const QStringList& values,
                const QString& current) {
    QStringList shown = texts;
    QStringList data = values;
    // Example: values "" and "Switch 1" with current "Old" give a third entry "Old" whose data is
    // "Old", so the drop-down shows a name that no link has any more rather than an empty box.
    if (!data.contains(current)) {
        shown << current;
        data << current;
    }
    // The list is rebuilt only when some text or data differs, so an unchanged list keeps its
    // items as they are.
    bool same = list->count() == shown.size();
    for (int i = 0; same && i < shown.size(); ++i) {
        same = list->itemText(i) == shown[i] && list->itemData(i).toString() == data[i];
    }
    if (!same) {
        list->clear();
        for (int i = 0; i < shown.size(); ++i) {
            list->addItem(shown[i], data[i]);
        }
    }
    // After the step above, current is always in data, so the index is never -1.
    list->setCurrentIndex(static_cast<int>(data.indexOf(current)));
}

// Rows run over the uplinks first, then the switches: with 2 uplinks, row 3 is switches[1]. The
// template returns a const or non-const reference matching the network it is given; row must be
// below LinkCount().
template <typename Network> auto& LinkAt(Network& network, std::size_t row) {
    return row < network.uplinks.size() ? network.uplinks[row]
                                        : network.switches[row - network.uplinks.size()];
}

std::size_t LinkCount(const plan::Network& network) {
    return network.uplinks.size() + network.switches.size();
}

// "Switch 2": the first of its kind's names no link has.
std::string NewLinkName(const plan::Network& network, const QString& kind) {
    // Counts up from 1 and ends because no more than LinkCount() names can be taken. Example: with
    // "Switch 1" and "Switch 3" in use, "Switch 2" comes back. Names are compared exactly as
    // written.
    for (int number = 1;; ++number) {
        std::string name = ToStdString(QStringLiteral("%1 %2").arg(kind).arg(number));
        bool used = false;
        for (std::size_t row = 0; row < LinkCount(network); ++row) {
            used = used || LinkAt(network, row).name == name;
        }
        if (!used) {
            return name;
        }
    }
}

// The links a link may feed or viewers sit behind: the core, then every link but `except`.
void LinkChoices(const plan::Network& network, std::optional<std::size_t> except,
                 QStringList& texts, QStringList& values) {
    // The core's value is the empty string, so choosing it stores an empty name in the link or the
    // viewing.
    texts << QObject::tr("the recorders' core");
    values << QString();
    for (std::size_t row = 0; row < LinkCount(network); ++row) {
        // A row compared with an empty optional is always unequal, so the viewing list, which
        // passes none, offers every link, while a link's own list leaves that link out.
        if (row != except) {
            texts << ToQString(LinkAt(network, row).name);
            values << ToQString(LinkAt(network, row).name);
        }
    }
}

QStringList RecorderTitles(const plan::Plan& plan) {
    QStringList titles;
    for (std::size_t i = 0; i < plan.recorders.size(); ++i) {
        // Titles come in plan order, so entry i names recorder i; each title is both shown and
        // stored, since a group or a viewing names its recorder by this title.
        titles << ToQString(plan::RecorderTitle(plan.recorders[i], i));
    }
    return titles;
}

QStringList Lines(const std::vector<const plan::PlanError*>& errors) {
    QStringList lines;
    for (const plan::PlanError* error : errors) {
        lines << ToQString(error->message);
    }
    return lines;
}

} // namespace

NetworkEditor::NetworkEditor(PlanDocument& document, QWidget* parent)
    : QWidget(parent), m_document(document) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The groups are built in this order, top to bottom: project, prices, network, viewing.
    BuildProject();
    BuildPrices();
    BuildLinks();
    BuildViewing();
    ColourFaultsIn(this);
    // Every change the document reports, edits made here included, brings the fields back in line
    // through Refresh().
    connect(&m_document, &PlanDocument::Changed, this, &NetworkEditor::Refresh);
    // Fills the fields from the plan now, before any Changed arrives.
    Refresh();
}

NetworkEditor::~NetworkEditor() {
    // A field losing the focus as it goes would otherwise put what it holds into the plan through
    // an editor already half gone.
    for (QWidget* field : findChildren<QWidget*>()) {
        field->blockSignals(true);
    }
}

void NetworkEditor::FocusFirstField() {
    m_projectName->setFocus(Qt::ShortcutFocusReason);
}

void NetworkEditor::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // ColourFaultsIn runs again whenever the palette changes, as it ran once in the constructor.
    if (event->type() == QEvent::PaletteChange) {
        ColourFaultsIn(this);
    }
}

void NetworkEditor::EditPlan(const QString& description,
                             const std::function<void(plan::Plan&)>& change, const QString& field) {
    // Every edit of any part of the plan goes through the document, with its description and a
    // field path such as "prices.currency"; the drop-down edits pass an empty path.
    m_document.Edit(description, change, field);
}

void NetworkEditor::EditNetwork(const QString& description,
                                const std::function<void(plan::Network&)>& change,
                                const QString& field) {
    EditPlan(
        description,
        [&change](plan::Plan& plan) {
            // Starts from an empty network when the plan has none, so the first link or setting
            // creates one.
            plan::Network network = plan.network.value_or(plan::Network{});
            // change works on a copy, which then replaces the plan's network whole.
            change(network);
            // A network of nothing at all is none: the plan file then has no "network".
            plan.network =
                network == plan::Network{} ? std::nullopt : std::optional<plan::Network>(network);
        },
        field);
}

void NetworkEditor::BuildProject() {
    auto* box = new QGroupBox(tr("Project"), this);
    layout()->addWidget(box);
    auto* form = new QFormLayout(box);
    m_projectName = MakeText(box);
    m_customer = MakeText(box);
    m_installer = MakeText(box);
    // One row per Project string: member points at the string the field writes, and key names it
    // both in the description and in the field path, which is kProject and the key joined by a
    // dot.
    const auto row = [&](const QString& label, QLineEdit* field, const char* key,
                         std::string plan::Project::*member) {
        field->setAccessibleName(Plain(label));
        auto* title = new QLabel(label, box);
        title->setBuddy(field);
        form->addRow(title, field);
        // textEdited fires only for the user's typing and not for setText(), so Refresh() writing
        // the plan's text back makes no edit; each keystroke is an edit of its own.
        connect(field, &QLineEdit::textEdited, this, [this, key, member](const QString& text) {
            EditPlan(
                tr("Set the project's %1").arg(QString::fromLatin1(key)),
                [&](plan::Plan& plan) {
                    plan::Project project = plan.project.value_or(plan::Project{});
                    project.*member = ToStdString(text);
                    // A project emptied back to all its defaults is removed, so the plan file then
                    // has no project.
                    plan.project = project == plan::Project{}
                                       ? std::nullopt
                                       : std::optional<plan::Project>(project);
                },
                QStringLiteral("%1.%2").arg(QString::fromLatin1(plan::keys::kProject),
                                            QString::fromLatin1(key)));
        });
    };
    row(tr("Project name:"), m_projectName, plan::keys::kName, &plan::Project::name);
    row(tr("Customer:"), m_customer, plan::keys::kCustomer, &plan::Project::customer);
    row(tr("Installer:"), m_installer, plan::keys::kInstaller, &plan::Project::installer);
}

void NetworkEditor::BuildPrices() {
    auto* box = new QGroupBox(tr("Prices"), this);
    layout()->addWidget(box);
    auto* form = new QFormLayout(box);
    form->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    m_currency = MakeText(box);
    m_currency->setAccessibleName(tr("Currency"));
    auto* currencyLabel = new QLabel(tr("Currency:"), box);
    currencyLabel->setBuddy(m_currency);
    form->addRow(currencyLabel, m_currency);
    connect(m_currency, &QLineEdit::textEdited, this, [this](const QString& text) {
        EditPlan(
            tr("Set the currency"),
            [&](plan::Plan& plan) {
                plan::Prices prices = plan.prices.value_or(plan::Prices{});
                prices.currency = ToStdString(text);
                // As with the project: prices that are all at their defaults leave the plan with
                // no prices.
                plan.prices =
                    prices == plan::Prices{} ? std::nullopt : std::optional<plan::Prices>(prices);
            },
            QStringLiteral("prices.currency"));
    });
    const auto price = [&](const QString& label, FaultedField<QDoubleSpinBox>& row, const char* key,
                           std::optional<double> plan::Prices::*member) {
        auto* field = MakeNumber(Plain(label), plan::kPriceRange, {}, box);
        field->setDecimals(2);
        // OfferNone gets the value one step below the price range; Refresh() shows an absent price
        // as the field's minimum, and LimitOf reads the field back as the optional the plan
        // stores.
        OfferNone(field, plan::kPriceRange.minimum - plan::kPriceRange.step);
        row = FieldRow(form, label, field, box);
        // The connection outlives BuildPrices, so it holds field, key and member by value; the
        // outer lambda uses its references to form and box only while building.
        connect(field, &QDoubleSpinBox::valueChanged, this, [this, field, key, member] {
            const std::optional<double> value = LimitOf(field);
            EditPlan(
                tr("Set a price"),
                [&](plan::Plan& plan) {
                    plan::Prices prices = plan.prices.value_or(plan::Prices{});
                    prices.*member = value;
                    plan.prices = prices == plan::Prices{} ? std::nullopt
                                                           : std::optional<plan::Prices>(prices);
                },
                QStringLiteral("prices.%1").arg(QString::fromLatin1(key)));
        });
    };
    price(tr("A camera:"), m_cameraPrice, plan::keys::kCamera, &plan::Prices::camera);
    price(tr("A recorder:"), m_recorderPrice, plan::keys::kRecorder, &plan::Prices::recorder);
    price(tr("A disk:"), m_diskPrice, plan::keys::kDisk, &plan::Prices::disk);
    price(tr("A switch:"), m_switchPrice, plan::keys::kSwitch, &plan::Prices::networkSwitch);
}

void NetworkEditor::BuildLinks() {
    auto* box = new QGroupBox(tr("Network"), this);
    layout()->addWidget(box);
    auto* boxLayout = new QVBoxLayout(box);
    BuildNetworkLimits(box, boxLayout);
    BuildLinkList(box, boxLayout);
    BuildLinkForm(box, boxLayout);
}

void NetworkEditor::BuildNetworkLimits(QWidget* box, QVBoxLayout* boxLayout) {
    auto* form = new QFormLayout;
    form->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    boxLayout->addLayout(form);
    // FieldRow names the field after its label, so no name is passed to MakeNumber.
    m_overhead = FieldRow(form, tr("Protocol overhead:"),
                          MakeNumber({}, plan::kOverheadPercentRange, tr(" %"), box), box);
    m_utilisation = FieldRow(form, tr("Utilisation limit:"),
                             MakeNumber({}, plan::kUtilisationPercentRange, tr(" %"), box), box);
    connect(m_overhead.Field(), &QDoubleSpinBox::valueChanged, this, [this](double percent) {
        // Once set, the percentage is stored even when it equals the default; while it is absent,
        // Refresh() shows kDefaultOverheadPercent.
        EditNetwork(
            tr("Set the protocol overhead"),
            [percent](plan::Network& network) { network.overheadPercent = percent; },
            QStringLiteral("network.overhead-percent"));
    });
    connect(m_utilisation.Field(), &QDoubleSpinBox::valueChanged, this, [this](double percent) {
        EditNetwork(
            tr("Set the utilisation limit"),
            [percent](plan::Network& network) { network.utilisationPercent = percent; },
            QStringLiteral("network.utilisation-percent"));
    });
}

void NetworkEditor::BuildLinkList(QWidget* box, QVBoxLayout* boxLayout) {
    auto* linksLabel = new QLabel(tr("Uplinks and switches:"), box);
    m_links = new QListWidget(box);
    m_links->setAccessibleName(Plain(linksLabel->text()));
    linksLabel->setBuddy(m_links);
    auto* buttons = new QHBoxLayout;
    auto* addUplink = new QPushButton(tr("Add uplink"), box);
    auto* addSwitch = new QPushButton(tr("Add switch"), box);
    m_removeLink = new QPushButton(tr("Remove link"), box);
    buttons->addWidget(addUplink);
    buttons->addWidget(addSwitch);
    buttons->addWidget(m_removeLink);
    buttons->addStretch(1);
    boxLayout->addWidget(linksLabel);
    boxLayout->addWidget(m_links);
    boxLayout->addLayout(buttons);
    connect(addUplink, &QPushButton::clicked, this, [this] { AddLink(false); });
    connect(addSwitch, &QPushButton::clicked, this, [this] { AddLink(true); });
    connect(m_removeLink, &QPushButton::clicked, this, [this] {
        // m_link is -1 when the list has no links, and the button is then disabled too.
        if (m_link < 0) {
            return;
        }
        const auto row = static_cast<std::size_t>(m_link);
        // The row is taken now, by value; inside the change it is checked again against the
        // network being edited, and a row past the end removes nothing.
        EditNetwork(tr("Remove a link"), [row](plan::Network& network) {
            if (row < network.uplinks.size()) {
                // A row below the uplinks' count is an uplink; any other row is a switch, counted
                // from the end of the uplinks.
                network.uplinks.erase(network.uplinks.begin() + static_cast<std::ptrdiff_t>(row));
            } else if (row < LinkCount(network)) {
                network.switches.erase(network.switches.begin() +
                                       static_cast<std::ptrdiff_t>(row - network.uplinks.size()));
            }
        });
    });
    connect(m_links, &QListWidget::currentRowChanged, this, [this](int row) {
        // Refresh() blocks signals while it sets the current row, so only the user's choice lands
        // here; the new link starts at its first group and without the typos kept for the old one.
        if (row != m_link) {
            m_link = row;
            m_group = -1;
            m_capacityTypo.clear();
            m_camerasTypo.clear();
            Refresh();
        }
    });
}

void NetworkEditor::AddLink(bool isSwitch) {
    std::size_t row = 0;
    // row is written inside the change and read after EditNetwork returns. A new switch is the
    // last of all rows; a new uplink is the last of the uplinks, which moves every switch down one
    // row: with 2 uplinks and 1 switch, a new uplink is row 2 and the switch becomes row 3.
    EditNetwork(isSwitch ? tr("Add a switch") : tr("Add an uplink"), [&](plan::Network& network) {
        plan::NetworkLink link;
        // The name is "Uplink N" or "Switch N" with the lowest N that no link's name takes,
        // whatever the kind of the link holding it.
        link.name = NewLinkName(network, isSwitch ? tr("Switch") : tr("Uplink"));
        if (isSwitch) {
            network.switches.push_back(link);
            row = LinkCount(network) - 1;
        } else {
            network.uplinks.push_back(link);
            row = network.uplinks.size() - 1;
        }
    });
    // The new link is chosen before Refresh() so that the form shows it; an m_group of -1 lets
    // RefreshGroups choose the first group, if there is one.
    m_link = static_cast<int>(row);
    m_group = -1;
    Refresh();
    // Focus and selection on the name let typing replace the made-up name at once.
    m_linkName->setFocus();
    m_linkName->selectAll();
}

void NetworkEditor::BuildLinkForm(QWidget* box, QVBoxLayout* boxLayout) {
    m_linkForm = new QWidget(box);
    boxLayout->addWidget(m_linkForm);
    auto* linkForm = new QFormLayout(m_linkForm);
    linkForm->setContentsMargins(0, 0, 0, 0);
    linkForm->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    m_linkName = FieldRow(linkForm, tr("Link name:"), MakeText(m_linkForm), m_linkForm);
    connect(m_linkName.Field(), &QLineEdit::textEdited, this, [this](const QString& text) {
        EditLink(
            tr("Rename a link"), [&](plan::NetworkLink& link) { link.name = ToStdString(text); },
            plan::keys::kName);
    });
    auto* capacity = new QComboBox(m_linkForm);
    // Editable for capacities that are not among the presets; NoInsert keeps typed text out of the
    // list of presets.
    capacity->setEditable(true);
    capacity->setInsertPolicy(QComboBox::NoInsert);
    for (const double mbps : plan::kLinkCapacitiesMbps) {
        capacity->addItem(ToQString(plan::CapacityText(mbps)));
    }
    m_capacity = FieldRow(linkForm, tr("Capacity:"), capacity, m_linkForm);
    // The capacity is committed when a preset is picked or when typing ends, and not on each
    // keystroke as the name is, so a half-typed capacity is never written into the plan.
    connect(capacity, &QComboBox::activated, this, &NetworkEditor::CommitCapacity);
    connect(capacity->lineEdit(), &QLineEdit::editingFinished, this,
            &NetworkEditor::CommitCapacity);
    m_behind =
        FieldRow(linkForm, tr("Feeds:"), new nvr::window::DropDownList(m_linkForm), m_linkForm);
    // The chosen entry's data is the fed link's name, empty for the recorders' core; the plan
    // stores the name, not the row.
    connect(m_behind.Field(), &QComboBox::activated, this, [this] {
        const std::string behind = ToStdString(m_behind->currentData().toString());
        EditLink(tr("Set the link a link feeds"),
                 [&](plan::NetworkLink& link) { link.behind = behind; });
    });

    // The switch-only fields sit in a widget of their own inside the link form, so RefreshLinks
    // can hide them all at once for an uplink.
    m_switchForm = new QWidget(m_linkForm);
    linkForm->addRow(m_switchForm);
    auto* switchForm = new QFormLayout(m_switchForm);
    switchForm->setContentsMargins(0, 0, 0, 0);
    switchForm->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    BuildSwitch(switchForm);
    BuildGroups(switchForm);
}

void NetworkEditor::BuildSwitch(QFormLayout* form) {
    auto* budget = MakeNumber({}, plan::kPoeBudgetRange, tr(" W"), m_switchForm);
    OfferNone(budget, plan::kPoeBudgetRange.minimum - plan::kPoeBudgetRange.step);
    m_poeBudget = FieldRow(form, tr("PoE budget:"), budget, m_switchForm);
    // Like every switch field, this one edits through EditLink, which does nothing while no link
    // is chosen.
    connect(budget, &QDoubleSpinBox::valueChanged, this, [this] {
        const std::optional<double> watts = LimitOf(m_poeBudget.Field());
        EditLink(
            tr("Set a switch's PoE budget"),
            [&](plan::NetworkLink& link) { link.poeBudgetWatts = watts; }, plan::keys::kPoeBudget);
    });
    auto* standard = new nvr::window::DropDownList(m_switchForm);
    // The item data is the PoeStandard as an int: "no PoE" comes first, then the levels in
    // kPoeLevels's order, and RefreshLinks finds the row by that data.
    standard->addItem(tr("no PoE"), static_cast<int>(plan::PoeStandard::None));
    for (const plan::PoeLevel& level : plan::kPoeLevels) {
        standard->addItem(ToQString(std::string(level.name)), static_cast<int>(level.standard));
    }
    m_poeStandard = FieldRow(form, tr("Port standard:"), standard, m_switchForm);
    connect(standard, &QComboBox::activated, this, [this] {
        const auto chosen = static_cast<plan::PoeStandard>(m_poeStandard->currentData().toInt());
        // This choice passes no key, so its edit names no field path.
        EditLink(tr("Set a switch's port standard"),
                 [&](plan::NetworkLink& link) { link.poeStandard = chosen; });
    });
    auto* price = MakeNumber({}, plan::kPriceRange, {}, m_switchForm);
    price->setDecimals(2);
    OfferNone(price, plan::kPriceRange.minimum - plan::kPriceRange.step);
    m_ownPrice = FieldRow(form, tr("Its price:"), price, m_switchForm);
    connect(price, &QDoubleSpinBox::valueChanged, this, [this] {
        const std::optional<double> chosen = LimitOf(m_ownPrice.Field());
        EditLink(
            tr("Set a switch's price"), [&](plan::NetworkLink& link) { link.price = chosen; },
            plan::keys::kPrice);
    });
}

void NetworkEditor::BuildGroups(QFormLayout* form) {
    auto* groupsLabel = new QLabel(tr("Cameras behind it:"), m_switchForm);
    m_groups = new QListWidget(m_switchForm);
    m_groups->setAccessibleName(Plain(groupsLabel->text()));
    groupsLabel->setBuddy(m_groups);
    form->addRow(groupsLabel, m_groups);
    auto* buttons = new QHBoxLayout;
    auto* addGroup = new QPushButton(tr("Add cameras"), m_switchForm);
    m_removeGroup = new QPushButton(tr("Remove cameras"), m_switchForm);
    buttons->addWidget(addGroup);
    buttons->addWidget(m_removeGroup);
    buttons->addStretch(1);
    form->addRow(buttons);
    connect(addGroup, &QPushButton::clicked, this, [this] {
        const std::optional<std::size_t> chosen = ChosenSwitch();
        if (!chosen) {
            return;
        }
        // New cameras belong to the recorder the document has current, named by its title.
        const std::string recorder =
            plan::RecorderTitle(m_document.Plan().recorders[m_document.CurrentRecorder()],
                                m_document.CurrentRecorder());
        std::size_t row = 0;
        EditNetwork(tr("Put cameras behind a switch"), [&](plan::Network& network) {
            std::vector<plan::CameraGroup>& groups = network.switches[*chosen].cameras;
            // An empty camera list, which the list shows as "every camera", and neither a PoE
            // class nor watts, which it shows as "powered otherwise".
            groups.push_back(plan::CameraGroup{recorder, {}, std::nullopt, std::nullopt});
            row = groups.size() - 1;
        });
        // The new group is the last one; it is chosen so that the form shows it and the camera
        // numbers take the focus.
        m_group = static_cast<int>(row);
        Refresh();
        m_groupCameras->setFocus();
    });
    connect(m_removeGroup, &QPushButton::clicked, this, [this] {
        const std::optional<std::size_t> chosen = ChosenSwitch();
        // Nothing is removed unless both a switch and one of its groups are chosen.
        if (!chosen || m_group < 0) {
            return;
        }
        const auto row = static_cast<std::ptrdiff_t>(m_group);
        EditNetwork(tr("Take cameras from a switch"), [&](plan::Network& network) {
            std::vector<plan::CameraGroup>& groups = network.switches[*chosen].cameras;
            // The row is checked against the switch as the edit finds it, so a row past the end
            // removes nothing.
            if (row < static_cast<std::ptrdiff_t>(groups.size())) {
                groups.erase(groups.begin() + row);
            }
        });
    });
    connect(m_groups, &QListWidget::currentRowChanged, this, [this](int row) {
        // A user's choice of group clears the camera-number typo, which belonged to the group just
        // left.
        if (row != m_group) {
            m_group = row;
            m_camerasTypo.clear();
            Refresh();
        }
    });
    BuildGroupForm(form);
}

void NetworkEditor::BuildGroupForm(QFormLayout* form) {
    m_groupForm = new QWidget(m_switchForm);
    form->addRow(m_groupForm);
    auto* groupForm = new QFormLayout(m_groupForm);
    groupForm->setContentsMargins(0, 0, 0, 0);
    groupForm->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    m_groupRecorder = FieldRow(groupForm, tr("Of recorder:"),
                               new nvr::window::DropDownList(m_groupForm), m_groupForm);
    connect(m_groupRecorder.Field(), &QComboBox::activated, this, [this] {
        const std::string recorder = ToStdString(m_groupRecorder->currentData().toString());
        EditGroup(tr("Set the cameras' recorder"),
                  [&](plan::CameraGroup& group) { group.recorder = recorder; });
    });
    auto* cameras = MakeText(m_groupForm);
    // An empty field is shown as "all", matching the empty list that RefreshGroups names "every
    // camera".
    cameras->setPlaceholderText(tr("all"));
    m_groupCameras = FieldRow(groupForm, tr("Camera numbers:"), cameras, m_groupForm);
    // As with capacity, the numbers are parsed only when editing finishes, so a half-typed range
    // is never written.
    connect(cameras, &QLineEdit::editingFinished, this, &NetworkEditor::CommitCameraNumbers);
    auto* poeClass = MakeCount({}, plan::kPoeClassRange, m_groupForm);
    OfferNone(poeClass, plan::kPoeClassRange.minimum - plan::kPoeClassRange.step);
    m_poeClass = FieldRow(groupForm, tr("PoE class:"), poeClass, m_groupForm);
    // The plan can hold both a class and watts; RefreshGroups' list names the class when there is
    // one and the watts otherwise.
    connect(poeClass, &QSpinBox::valueChanged, this, [this] {
        const std::optional<int> chosen = LimitOf(m_poeClass.Field());
        EditGroup(
            tr("Set the cameras' PoE class"),
            [&](plan::CameraGroup& group) { group.poeClass = chosen; }, plan::keys::kPoeClass);
    });
    auto* poeWatts = MakeNumber({}, plan::kPoeWattsRange, tr(" W"), m_groupForm);
    OfferNone(poeWatts, plan::kPoeWattsRange.minimum);
    m_poeWatts = FieldRow(groupForm, tr("Or PoE watts:"), poeWatts, m_groupForm);
    connect(poeWatts, &QDoubleSpinBox::valueChanged, this, [this] {
        const std::optional<double> watts = LimitOf(m_poeWatts.Field());
        EditGroup(
            tr("Set the cameras' PoE watts"),
            [&](plan::CameraGroup& group) { group.poeWatts = watts; }, plan::keys::kPoeWatts);
    });
}

void NetworkEditor::BuildViewing() {
    auto* box = new QGroupBox(tr("Viewing"), this);
    layout()->addWidget(box);
    auto* boxLayout = new QVBoxLayout(box);
    BuildViewingList(box, boxLayout);
    m_viewingForm = new QWidget(box);
    // RefreshViewing hides the viewing form while no viewing is chosen.
    boxLayout->addWidget(m_viewingForm);
    auto* form = new QFormLayout(m_viewingForm);
    form->setContentsMargins(0, 0, 0, 0);
    form->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    BuildViewers(form);
    BuildViewersLoad(form);
}

void NetworkEditor::BuildViewingList(QWidget* box, QVBoxLayout* boxLayout) {
    auto* listLabel = new QLabel(tr("People viewing:"), box);
    m_viewings = new QListWidget(box);
    m_viewings->setAccessibleName(Plain(listLabel->text()));
    listLabel->setBuddy(m_viewings);
    auto* buttons = new QHBoxLayout;
    auto* add = new QPushButton(tr("Add viewers"), box);
    m_removeViewing = new QPushButton(tr("Remove viewers"), box);
    buttons->addWidget(add);
    buttons->addWidget(m_removeViewing);
    buttons->addStretch(1);
    boxLayout->addWidget(listLabel);
    boxLayout->addWidget(m_viewings);
    boxLayout->addLayout(buttons);
    connect(add, &QPushButton::clicked, this, [this] {
        // New viewers watch the current recorder, named by its title, as new camera groups do.
        const std::string recorder =
            plan::RecorderTitle(m_document.Plan().recorders[m_document.CurrentRecorder()],
                                m_document.CurrentRecorder());
        std::size_t row = 0;
        EditNetwork(tr("Add viewers"), [&](plan::Network& network) {
            plan::Viewing viewing;
            // Named by the count after adding: with two viewings already there, the new one is
            // "Viewers 3"; the name is not compared with the others.
            viewing.name = ToStdString(tr("Viewers %1").arg(network.viewing.size() + 1));
            viewing.recorder = recorder;
            network.viewing.push_back(viewing);
            row = network.viewing.size() - 1;
        });
        m_viewing = static_cast<int>(row);
        Refresh();
        m_viewingName->setFocus();
        m_viewingName->selectAll();
    });
    connect(m_removeViewing, &QPushButton::clicked, this, [this] {
        if (m_viewing < 0) {
            return;
        }
        const auto row = static_cast<std::ptrdiff_t>(m_viewing);
        EditNetwork(tr("Remove viewers"), [row](plan::Network& network) {
            if (row < static_cast<std::ptrdiff_t>(network.viewing.size())) {
                network.viewing.erase(network.viewing.begin() + row);
            }
        });
    });
    connect(m_viewings, &QListWidget::currentRowChanged, this, [this](int row) {
        // The form follows the chosen viewing; Refresh() sets the row with signals blocked, so
        // only the user's choice lands here.
        if (row != m_viewing) {
            m_viewing = row;
            Refresh();
        }
    });
}

void NetworkEditor::BuildViewers(QFormLayout* form) {
    m_viewingName = MakeText(m_viewingForm);
    m_viewingName->setAccessibleName(tr("Viewers' name"));
    auto* nameLabel = new QLabel(tr("Viewers' name:"), m_viewingForm);
    nameLabel->setBuddy(m_viewingName);
    form->addRow(nameLabel, m_viewingName);
    // Like the project texts, the name is written on every keystroke through textEdited.
    connect(m_viewingName, &QLineEdit::textEdited, this, [this](const QString& text) {
        EditViewing(
            tr("Rename viewers"), [&](plan::Viewing& viewing) { viewing.name = ToStdString(text); },
            plan::keys::kName);
    });
    m_viewingAt = FieldRow(form, tr("Sitting behind:"),
                           new nvr::window::DropDownList(m_viewingForm), m_viewingForm);
    connect(m_viewingAt.Field(), &QComboBox::activated, this, [this] {
        // The data is a link's name, or empty for the recorders' core; unlike a link's own list,
        // this one offers every link.
        const std::string at = ToStdString(m_viewingAt->currentData().toString());
        EditViewing(tr("Set where viewers sit"), [&](plan::Viewing& viewing) { viewing.at = at; });
    });
    m_viewingRecorder = FieldRow(form, tr("Watching recorder:"),
                                 new nvr::window::DropDownList(m_viewingForm), m_viewingForm);
    connect(m_viewingRecorder.Field(), &QComboBox::activated, this, [this] {
        const std::string recorder = ToStdString(m_viewingRecorder->currentData().toString());
        EditViewing(tr("Set the recorder viewers watch"),
                    [&](plan::Viewing& viewing) { viewing.recorder = recorder; });
    });
    m_viewers = FieldRow(form, tr("Viewers:"), MakeCount({}, plan::kViewersRange, m_viewingForm),
                         m_viewingForm);
    connect(m_viewers.Field(), &QSpinBox::valueChanged, this, [this](int viewers) {
        EditViewing(
            tr("Set the number of viewers"),
            [viewers](plan::Viewing& viewing) { viewing.viewers = viewers; }, plan::keys::kViewers);
    });
    m_camerasWatched =
        FieldRow(form, tr("Cameras each watches at once:"),
                 MakeCount({}, plan::kCamerasWatchedRange, m_viewingForm), m_viewingForm);
    connect(m_camerasWatched.Field(), &QSpinBox::valueChanged, this, [this](int cameras) {
        EditViewing(
            tr("Set the cameras watched at once"),
            [cameras](plan::Viewing& viewing) { viewing.camerasWatched = cameras; },
            plan::keys::kCamerasWatched);
    });
}

void NetworkEditor::BuildViewersLoad(QFormLayout* form) {
    m_stream = new nvr::window::DropDownList(m_viewingForm);
    // The data is true for the sub stream and false for the main one, stored as viewing.subStream;
    // RefreshViewing finds the row by that bool.
    m_stream->addItem(tr("sub stream, where a camera has one"), true);
    m_stream->addItem(tr("main stream"), false);
    m_stream->setAccessibleName(tr("Stream watched"));
    auto* streamLabel = new QLabel(tr("Stream watched:"), m_viewingForm);
    streamLabel->setBuddy(m_stream);
    form->addRow(streamLabel, m_stream);
    // Made here rather than through FieldRow, this field has no fault beside it, so
    // WheelNeedsFocus is installed on it directly.
    WheelNeedsFocus::InstallOn(m_stream);
    connect(m_stream, &QComboBox::activated, this, [this] {
        const bool sub = m_stream->currentData().toBool();
        EditViewing(tr("Set the stream watched"),
                    [sub](plan::Viewing& viewing) { viewing.subStream = sub; });
    });
    m_playback = FieldRow(form, tr("Playback:"),
                          MakeNumber({}, plan::kViewingMbpsRange, tr(" Mbit/s"), m_viewingForm),
                          m_viewingForm);
    connect(m_playback.Field(), &QDoubleSpinBox::valueChanged, this, [this](double mbps) {
        EditViewing(
            tr("Set the playback"), [mbps](plan::Viewing& viewing) { viewing.playbackMbps = mbps; },
            plan::keys::kPlaybackMbps);
    });
    m_remote = FieldRow(form, tr("Remote viewing:"),
                        MakeNumber({}, plan::kViewingMbpsRange, tr(" Mbit/s"), m_viewingForm),
                        m_viewingForm);
    connect(m_remote.Field(), &QDoubleSpinBox::valueChanged, this, [this](double mbps) {
        EditViewing(
            tr("Set the remote viewing"),
            [mbps](plan::Viewing& viewing) { viewing.remoteMbps = mbps; }, plan::keys::kRemoteMbps);
    });
}

std::optional<std::size_t> NetworkEditor::ChosenSwitch() const {
    const plan::Network network = m_document.Plan().network.value_or(plan::Network{});
    // A switch is chosen only when m_link falls among the rows after the uplinks: with 2 uplinks
    // and 3 switches, rows 2 to 4 are switches 0 to 2, and row 5 or -1 gives none.
    if (m_link < 0 || static_cast<std::size_t>(m_link) < network.uplinks.size() ||
        static_cast<std::size_t>(m_link) >= LinkCount(network)) {
        return std::nullopt;
    }
    return static_cast<std::size_t>(m_link) - network.uplinks.size();
}

QString NetworkEditor::LinkField(const char* key) const {
    const plan::Network network = m_document.Plan().network.value_or(plan::Network{});
    // For an uplink, m_link itself is its index among the uplinks, since the uplinks come first.
    const auto row = static_cast<std::size_t>(m_link);
    if (const std::optional<std::size_t> chosen = ChosenSwitch()) {
        return ToQString(plan::NetworkField(plan::keys::kSwitches, *chosen, key));
    }
    return ToQString(plan::NetworkField(plan::keys::kUplinks, row, key));
}

QString NetworkEditor::GroupField(const char* key) const {
    // The field path of the chosen group's key; its callers run it only while a switch and a group
    // are chosen, so the fallback 0 is not reached from there.
    return ToQString(
        plan::CameraGroupField(ChosenSwitch().value_or(0), static_cast<std::size_t>(m_group), key));
}

QString NetworkEditor::ViewingField(const char* key) const {
    return ToQString(
        plan::NetworkField(plan::keys::kViewing, static_cast<std::size_t>(m_viewing), key));
}

void NetworkEditor::EditLink(const QString& description,
                             const std::function<void(plan::NetworkLink&)>& change,
                             const char* key) {
    if (m_link < 0) {
        return;
    }
    const auto row = static_cast<std::size_t>(m_link);
    // A null key passes an empty field path, which is what the drop-down edits use.
    EditNetwork(
        description,
        [&](plan::Network& network) {
            // The row is checked against the network as the change receives it, and a row past its
            // end is left alone.
            if (row < LinkCount(network)) {
                change(LinkAt(network, row));
            }
        },
        key == nullptr ? QString() : LinkField(key));
}

void NetworkEditor::EditGroup(const QString& description,
                              const std::function<void(plan::CameraGroup&)>& change,
                              const char* key) {
    const std::optional<std::size_t> chosen = ChosenSwitch();
    if (!chosen || m_group < 0) {
        return;
    }
    const auto row = static_cast<std::size_t>(m_group);
    EditNetwork(
        description,
        [&](plan::Network& network) {
            // Checked against the chosen switch's groups as the change sees them; a row past the
            // end edits nothing.
            if (row < network.switches[*chosen].cameras.size()) {
                change(network.switches[*chosen].cameras[row]);
            }
        },
        key == nullptr ? QString() : GroupField(key));
}

void NetworkEditor::EditViewing(const QString& description,
                                const std::function<void(plan::Viewing&)>& change,
                                const char* key) {
    if (m_viewing < 0) {
        return;
    }
    const auto row = static_cast<std::size_t>(m_viewing);
    EditNetwork(
        description,
        [&](plan::Network& network) {
            if (row < network.viewing.size()) {
                change(network.viewing[row]);
            }
        },
        key == nullptr ? QString() : ViewingField(key));
}

void NetworkEditor::CommitCapacity() {
    if (m_link < 0) {
        return;
    }
    const QString text = m_capacity->currentText().trimmed();
    // The text is tried first as a capacity, such as "2.5 Gbit/s", then as a bare number taken as
    // Mbit/s: "750" gives 750 when the first reading finds none.
    std::optional<double> mbps = plan::CapacityFromText(ToStdString(text));
    bool number = false;
    const double plain = text.toDouble(&number);
    if (!mbps && number) {
        mbps = plain;
    }
    if (!mbps) {
        // A text that is neither is kept as a typo: RefreshFaults shows it under the field, and
        // RefreshLinks leaves the typed text in place while the typo stands.
        m_capacityTypo =
            tr("%1 is no capacity: a number of Mbit/s, or such as \"2.5 Gbit/s\"").arg(text);
        RefreshFaults();
        return;
    }
    // A good text clears the typo before the edit, so the plan's capacity shows again on the next
    // refresh.
    m_capacityTypo.clear();
    EditLink(tr("Set a link's capacity"),
             [&](plan::NetworkLink& link) { link.capacityMbps = *mbps; });
    RefreshFaults();
}

void NetworkEditor::CommitCameraNumbers() {
    const QString text = m_groupCameras->text();
    const std::optional<std::vector<int>> numbers = plan::CameraNumbersFromText(ToStdString(text));
    // A text that does not parse stays in the field as the typo, with its fault, and the group
    // keeps its cameras.
    if (!numbers) {
        m_camerasTypo =
            tr("%1 are no camera numbers: numbers and ranges from 1, such as \"1-4, 7\"").arg(text);
        RefreshFaults();
        return;
    }
    m_camerasTypo.clear();
    EditGroup(tr("Set the cameras behind a switch"),
              [&](plan::CameraGroup& group) { group.cameras = *numbers; });
    RefreshFaults();
}

void NetworkEditor::Refresh() {
    const plan::Plan& plan = m_document.Plan();
    const plan::Project project = plan.project.value_or(plan::Project{});
    const plan::Prices prices = plan.prices.value_or(plan::Prices{});
    const plan::Network network = plan.network.value_or(plan::Network{});
    // Every child widget's signals are blocked while the fields are set, so setText, setValue and
    // setCurrentRow do not come back as edits or choices; clear() releases the blockers before
    // RefreshFaults.
    std::vector<std::unique_ptr<QSignalBlocker>> blocks;
    for (QObject* field : findChildren<QWidget*>()) {
        blocks.push_back(std::make_unique<QSignalBlocker>(field));
    }
    SetText(m_projectName, ToQString(project.name));
    SetText(m_customer, ToQString(project.customer));
    SetText(m_installer, ToQString(project.installer));
    SetText(m_currency, ToQString(prices.currency));
    // An absent price is shown as the field's minimum, the value that stands for none.
    const auto showPrice = [](QDoubleSpinBox* field, const std::optional<double>& price) {
        SetValue(field, price.value_or(field->minimum()));
    };
    showPrice(m_cameraPrice.Field(), prices.camera);
    showPrice(m_recorderPrice.Field(), prices.recorder);
    showPrice(m_diskPrice.Field(), prices.disk);
    showPrice(m_switchPrice.Field(), prices.networkSwitch);
    // Absent limits show their defaults, and they stay absent until the user changes a field.
    SetValue(m_overhead.Field(), network.overheadPercent.value_or(plan::kDefaultOverheadPercent));
    SetValue(m_utilisation.Field(),
             network.utilisationPercent.value_or(plan::kDefaultUtilisationPercent));
    RefreshLinks();
    RefreshViewing();
    blocks.clear();
    RefreshFaults();
}

void NetworkEditor::RefreshLinks() {
    const plan::Plan& plan = m_document.Plan();
    const plan::Network network = plan.network.value_or(plan::Network{});
    const std::optional<NetworkFigures> figures = NetworkFiguresOf(plan, m_document.Evaluation());
    const auto count = static_cast<int>(LinkCount(network));
    // Keeps the chosen row inside the list: with 2 links and an m_link of 5 it becomes 1; with no
    // links it is -1 and the form is hidden; -1 with links present becomes the first.
    m_link = std::min(m_link, count - 1);
    if (m_link < 0 && count > 0) {
        m_link = 0;
    }
    QStringList entries;
    for (std::size_t row = 0; row < LinkCount(network); ++row) {
        const plan::NetworkLink& link = LinkAt(network, row);
        const QString name = link.name.empty() ? tr("(no name)") : ToQString(link.name);
        QString entry =
            row < network.uplinks.size() ? tr("Uplink: %1").arg(name) : tr("Switch: %1").arg(name);
        // The figures' links are read by the same row as the list, uplinks then switches; without
        // figures, no entry is marked.
        if (figures && row < figures->network.links.size() && figures->network.links[row].over) {
            entry += tr(", over its limit");
        }
        entries << entry;
    }
    SetEntries(m_links, entries, m_link);
    m_removeLink->setEnabled(m_link >= 0);
    m_linkForm->setVisible(m_link >= 0);
    if (m_link < 0) {
        return;
    }
    const auto row = static_cast<std::size_t>(m_link);
    const plan::NetworkLink& link = LinkAt(network, row);
    SetText(m_linkName.Field(), ToQString(link.name));
    // The plan's capacity is not written over a typo still shown, nor over text the user is
    // typing.
    if (m_capacityTypo.isEmpty() && !m_capacity->lineEdit()->hasFocus()) {
        const QString capacity = ToQString(plan::CapacityText(link.capacityMbps));
        // A matching preset is chosen; setCurrentText then puts the text in the edit either way,
        // so a capacity outside the presets still shows.
        if (const int entry = m_capacity->findText(capacity); entry >= 0) {
            m_capacity->setCurrentIndex(entry);
        }
        m_capacity->setCurrentText(capacity);
    }
    QStringList texts;
    QStringList values;
    // The link itself is left out of the links it may feed.
    LinkChoices(network, row, texts, values);
    SetChoices(m_behind.Field(), texts, values, ToQString(link.behind));
    // The switch fields show only for a switch, and RefreshGroups runs only then, since it needs a
    // chosen switch.
    m_switchForm->setVisible(ChosenSwitch().has_value());
    if (ChosenSwitch()) {
        SetValue(m_poeBudget.Field(), link.poeBudgetWatts.value_or(m_poeBudget->minimum()));
        m_poeStandard->setCurrentIndex(m_poeStandard->findData(static_cast<int>(link.poeStandard)));
        SetValue(m_ownPrice.Field(), link.price.value_or(m_ownPrice->minimum()));
        RefreshGroups();
    }
}

void NetworkEditor::RefreshGroups() {
    const plan::Plan& plan = m_document.Plan();
    // Called only when ChosenSwitch() has a value, which needs a network holding that switch, so
    // both dereferences have something to read.
    const std::vector<plan::CameraGroup>& groups = plan.network->switches[*ChosenSwitch()].cameras;
    const auto count = static_cast<int>(groups.size());
    // Clamped in the same way as m_link: the chosen group stays within the switch's groups, and
    // becomes the first if none was chosen.
    m_group = std::min(m_group, count - 1);
    if (m_group < 0 && count > 0) {
        m_group = 0;
    }
    QStringList entries;
    for (const plan::CameraGroup& group : groups) {
        const QString cameras =
            group.cameras.empty()
                ? tr("every camera")
                : tr("cameras %1").arg(ToQString(plan::CameraNumbersText(group.cameras)));
        // When both are set, the PoE class is named rather than the watts; with neither, an entry
        // reads like "<recorder>: every camera, powered otherwise".
        QString power = tr("powered otherwise");
        if (group.poeClass) {
            power = tr("PoE class %1").arg(*group.poeClass);
        } else if (group.poeWatts) {
            power = tr("PoE %1 W").arg(FigureText(*group.poeWatts));
        }
        entries << tr("%1: %2, %3").arg(ToQString(group.recorder), cameras, power);
    }
    SetEntries(m_groups, entries, m_group);
    m_removeGroup->setEnabled(m_group >= 0);
    m_groupForm->setVisible(m_group >= 0);
    if (m_group < 0) {
        return;
    }
    const plan::CameraGroup& group = groups[static_cast<std::size_t>(m_group)];
    const QStringList titles = RecorderTitles(plan);
    // The group's recorder is offered even when it matches no current title, so the list shows
    // what the plan says.
    SetChoices(m_groupRecorder.Field(), titles, titles, ToQString(group.recorder));
    // As with capacity, neither a typo still shown nor the user's typing is overwritten.
    if (m_camerasTypo.isEmpty() && !m_groupCameras->hasFocus()) {
        SetText(m_groupCameras.Field(), ToQString(plan::CameraNumbersText(group.cameras)));
    }
    // An absent class or absent watts is shown as the field's minimum.
    SetValue(m_poeClass.Field(), group.poeClass.value_or(m_poeClass->minimum()));
    SetValue(m_poeWatts.Field(), group.poeWatts.value_or(m_poeWatts->minimum()));
}

void NetworkEditor::RefreshViewing() {
    const plan::Plan& plan = m_document.Plan();
    const plan::Network network = plan.network.value_or(plan::Network{});
    const auto count = static_cast<int>(network.viewing.size());
    m_viewing = std::min(m_viewing, count - 1);
    if (m_viewing < 0 && count > 0) {
        m_viewing = 0;
    }
    QStringList entries;
    for (const plan::Viewing& viewing : network.viewing) {
        // %n picks the singular or plural wording by the number of viewers, as tr() does with its
        // count.
        entries << tr("%1: %n viewer(s) of %2", nullptr, viewing.viewers)
                       .arg(ToQString(viewing.name), ToQString(viewing.recorder));
    }
    SetEntries(m_viewings, entries, m_viewing);
    m_removeViewing->setEnabled(m_viewing >= 0);
    m_viewingForm->setVisible(m_viewing >= 0);
    if (m_viewing < 0) {
        return;
    }
    const plan::Viewing& viewing = network.viewing[static_cast<std::size_t>(m_viewing)];
    SetText(m_viewingName, ToQString(viewing.name));
    QStringList texts;
    QStringList values;
    LinkChoices(network, std::nullopt, texts, values);
    // Viewers may sit behind any link, so no link is left out of their list.
    SetChoices(m_viewingAt.Field(), texts, values, ToQString(viewing.at));
    const QStringList titles = RecorderTitles(plan);
    SetChoices(m_viewingRecorder.Field(), titles, titles, ToQString(viewing.recorder));
    SetValue(m_viewers.Field(), viewing.viewers);
    SetValue(m_camerasWatched.Field(), viewing.camerasWatched);
    m_stream->setCurrentIndex(m_stream->findData(viewing.subStream));
    SetValue(m_playback.Field(), viewing.playbackMbps);
    SetValue(m_remote.Field(), viewing.remoteMbps);
}

void NetworkEditor::RefreshFaults() {
    const PlanEvaluation& evaluation = m_document.Evaluation();
    // Faults are looked up in the evaluation by field path, the same paths the edits pass to the
    // document.
    const auto faults = [&](const QString& field) {
        return Lines(PlanFaultsOf(evaluation, ToStdString(field)));
    };
    const auto price = [](const char* key) {
        return QStringLiteral("%1.%2").arg(QString::fromLatin1(plan::keys::kPrices),
                                           QString::fromLatin1(key));
    };
    m_cameraPrice.ShowFaultTexts(faults(price(plan::keys::kCamera)));
    m_recorderPrice.ShowFaultTexts(faults(price(plan::keys::kRecorder)));
    m_diskPrice.ShowFaultTexts(faults(price(plan::keys::kDisk)));
    m_switchPrice.ShowFaultTexts(faults(price(plan::keys::kSwitch)));
    const auto network = [](const char* key) {
        return QStringLiteral("%1.%2").arg(QString::fromLatin1(plan::keys::kNetwork),
                                           QString::fromLatin1(key));
    };
    m_overhead.ShowFaultTexts(faults(network(plan::keys::kOverheadPercent)));
    m_utilisation.ShowFaultTexts(faults(network(plan::keys::kUtilisationPercent)));
    // Link, switch and group faults are shown only for the parts chosen; the fields of parts not
    // chosen are hidden and keep whatever they last showed.
    if (m_link >= 0) {
        const std::optional<NetworkFigures> figures =
            NetworkFiguresOf(m_document.Plan(), evaluation);
        const auto row = static_cast<std::size_t>(m_link);
        m_linkName.ShowFaultTexts(faults(LinkField(plan::keys::kName)));
        QStringList capacity = faults(LinkField(plan::keys::kCapacity));
        // A typo pending in the capacity field is listed after the plan's own faults for the
        // capacity.
        if (!m_capacityTypo.isEmpty()) {
            capacity << m_capacityTypo;
        }
        // The link over its limit: the fault of its capacity, as the plan can carry no more.
        if (figures && row < figures->network.links.size() && figures->network.links[row].over) {
            capacity << tr("Over its limit: %1").arg(ToQString(figures->network.links[row].text));
        }
        m_capacity.ShowFaultTexts(capacity);
        m_behind.ShowFaultTexts(faults(LinkField(plan::keys::kBehind)));
        if (const std::optional<std::size_t> chosen = ChosenSwitch()) {
            QStringList budget = faults(LinkField(plan::keys::kPoeBudget));
            QStringList ports;
            // The switch's power figures are read by its index among the switches; its port faults
            // go under the port standard, and an over-budget text goes under the budget.
            if (figures && *chosen < figures->network.switches.size()) {
                const plan::SwitchPower& power = figures->network.switches[*chosen];
                if (power.overBudget) {
                    budget << tr("Over its budget: %1").arg(ToQString(power.text));
                }
                for (const std::string& port : power.portFaults) {
                    ports << ToQString(port);
                }
            }
            m_poeBudget.ShowFaultTexts(budget);
            m_poeStandard.ShowFaultTexts(ports);
            m_ownPrice.ShowFaultTexts(faults(LinkField(plan::keys::kPrice)));
            if (m_group >= 0) {
                m_groupRecorder.ShowFaultTexts(faults(GroupField(plan::keys::kRecorder)));
                QStringList cameras = faults(GroupField(plan::keys::kCameras));
                if (!m_camerasTypo.isEmpty()) {
                    cameras << m_camerasTypo;
                }
                m_groupCameras.ShowFaultTexts(cameras);
                m_poeClass.ShowFaultTexts(faults(GroupField(plan::keys::kPoeClass)));
                m_poeWatts.ShowFaultTexts(faults(GroupField(plan::keys::kPoeWatts)));
            }
        }
    }
    // The viewers' name and the stream, made without FieldRow, have no faults shown here.
    if (m_viewing >= 0) {
        m_viewingAt.ShowFaultTexts(faults(ViewingField(plan::keys::kAt)));
        m_viewingRecorder.ShowFaultTexts(faults(ViewingField(plan::keys::kRecorder)));
        m_viewers.ShowFaultTexts(faults(ViewingField(plan::keys::kViewers)));
        m_camerasWatched.ShowFaultTexts(faults(ViewingField(plan::keys::kCamerasWatched)));
        m_playback.ShowFaultTexts(faults(ViewingField(plan::keys::kPlaybackMbps)));
        m_remote.ShowFaultTexts(faults(ViewingField(plan::keys::kRemoteMbps)));
    }
}

} // namespace nvr::planner
