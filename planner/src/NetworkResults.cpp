// SPDX-License-Identifier: MIT
#include "NetworkResults.h"

#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

#include "FiguresTable.h"
#include "FormRows.h"
#include "Texts.h"
#include "plan/Rules.h"
#include "planner/LinkLoadChart.h"
#include "planner/PlanDocument.h"
#include "window/StaticText.h"

namespace nvr::planner {

namespace {

QString Mbit(double mbps) {
    return ToQString(plan::MbitText(mbps));
}

QString Money(const std::optional<double>& amount) {
    // An absent amount reads "no price" instead of a figure, so bill lines without prices still
    // fill both price cells.
    return amount ? ToQString(plan::MoneyText(*amount)) : QObject::tr("no price");
}

// A group box holding `widgets` one below the other.
QGroupBox* Box(const QString& title, std::initializer_list<QWidget*> widgets, QWidget* parent) {
    // Each widget is moved under the box before it is laid out, so the box both lays it out and
    // frees it.
    auto* box = new QGroupBox(title, parent);
    auto* layout = new QVBoxLayout(box);
    for (QWidget* widget : widgets) {
        widget->setParent(box);
        layout->addWidget(widget);
    }
    return box;
}

} // namespace

// One row per link, in the network's order. An empty result, such as the one Refresh passes while
// the plan has faults, gives the header row alone.
ChartFigures LinkFigures(const plan::NetworkResult& network) {
    ChartFigures figures{{QObject::tr("Link"), QObject::tr("Capacity"),
                          QObject::tr("Allowed, Mbit/s"), QObject::tr("Load, Mbit/s"),
                          QObject::tr("Verdict")},
                         {}};
    for (const plan::LinkLoad& link : network.links) {
        figures.rows.push_back(
            {ToQString(link.name), ToQString(plan::CapacityText(link.capacityMbps)),
             Mbit(link.allowedMbps), Mbit(link.loadMbps),
             link.over ? QObject::tr("over its limit") : QObject::tr("within its limit")});
    }
    return figures;
}

// Disk writes go through the same Mbit formatter as the two traffic columns, although their header
// reads MB/s.
ChartFigures TrafficFigures(const plan::NetworkResult& network) {
    ChartFigures figures{{QObject::tr("Recorder"), QObject::tr("Incoming, Mbit/s"),
                          QObject::tr("Outgoing, Mbit/s"), QObject::tr("Disk writes, MB/s")},
                         {}};
    for (const plan::RecorderTraffic& recorder : network.recorders) {
        figures.rows.push_back({ToQString(recorder.name), Mbit(recorder.incomingMbps),
                                Mbit(recorder.outgoingMbps), Mbit(recorder.diskWriteMBps)});
    }
    return figures;
}

ChartFigures PowerFigures(const plan::NetworkResult& network) {
    ChartFigures figures{{QObject::tr("Switch"), QObject::tr("Ports"), QObject::tr("Used, W"),
                          QObject::tr("Budget, W"), QObject::tr("Verdict")},
                         {}};
    // The verdict is built in three steps: the budget check first, then the no-budget case
    // overriding it, then the port faults added to whichever of the two stands.
    for (const plan::SwitchPower& power : network.switches) {
        QString verdict =
            power.overBudget ? QObject::tr("over its budget") : QObject::tr("within its budget");
        // A switch with no budget reads "no budget given" whatever overBudget holds, because there
        // is nothing for it to be over.
        if (!power.budgetWatts) {
            verdict = QObject::tr("no budget given");
        }
        if (!power.portFaults.empty()) {
            // Port faults add to the budget verdict and do not replace it, e.g. "over its budget;
            // 2 port(s) over their standard".
            verdict += QObject::tr("; %n port(s) over their standard", nullptr,
                                   static_cast<int>(power.portFaults.size()));
        }
        figures.rows.push_back({ToQString(power.name),
                                ToQString(std::string(plan::PoeStandardName(power.standard))),
                                ToQString(plan::WattsText(power.switchWatts)),
                                power.budgetWatts ? ToQString(plan::WattsText(*power.budgetWatts))
                                                  : QObject::tr("none"),
                                verdict});
    }
    return figures;
}

// One row per bill line; the quantity is shown as a bare number and the prices through Money.
ChartFigures BillFigures(const plan::Bill& bill) {
    ChartFigures figures{{QObject::tr("Item"), QObject::tr("Quantity"), QObject::tr("Unit price"),
                          QObject::tr("Price")},
                         {}};
    for (const plan::BillLine& line : bill.lines) {
        figures.rows.push_back({ToQString(line.item), QString::number(line.quantity),
                                Money(line.unitPrice), Money(line.linePrice)});
    }
    return figures;
}

// Builds every widget once, top to bottom, with the chart and its table sharing the Links box. The
// connection to Changed followed by one direct Refresh makes the widgets show the opening plan at
// once and stay current after each edit.
NetworkResults::NetworkResults(PlanDocument& document, QWidget* parent)
    : QWidget(parent), m_document(document) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_summary = MakeFigure(tr("Network verdict"), this);
    layout->addWidget(m_summary);
    m_chart = new LinkLoadChart(this);
    m_links = MakeFiguresTable(tr("Load of each link, figures"), this);
    layout->addWidget(Box(tr("Links"), {m_chart, m_links}, this));
    m_traffic = MakeFiguresTable(tr("Traffic of each recorder, figures"), this);
    layout->addWidget(Box(tr("Recorders' traffic"), {m_traffic}, this));
    m_power = MakeFiguresTable(tr("Power over Ethernet of each switch, figures"), this);
    m_portFaults = MakeFaultLabel(tr("Ports over their standard"), this);
    layout->addWidget(Box(tr("Power over Ethernet"), {m_power, m_portFaults}, this));
    m_bill = MakeFiguresTable(tr("Bill of materials, figures"), this);
    m_total = MakeFigure(tr("Total"), this);
    layout->addWidget(Box(tr("Bill of materials"), {m_bill, m_total}, this));
    // Fault colours are applied only after every widget exists, so that they reach all of them.
    ColourFaultsIn(this);
    connect(&m_document, &PlanDocument::Changed, this, &NetworkResults::Refresh);
    Refresh();
}

void NetworkResults::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // The fault colours are taken from the palette, so they are applied again whenever the palette
    // changes, for example when the theme switches.
    if (event->type() == QEvent::PaletteChange) {
        ColourFaultsIn(this);
    }
}

void NetworkResults::Refresh() {
    const std::optional<NetworkFigures> figures =
        NetworkFiguresOf(m_document.Plan(), m_document.Evaluation());
    // While the plan has faults, the network and bill fall back to empty defaults. Every table is
    // then cleared to its header and the chart gets no links, so figures from an earlier,
    // fault-free plan do not linger.
    const plan::NetworkResult network = figures ? figures->network : plan::NetworkResult{};
    const plan::Bill bill = figures ? figures->bill : plan::Bill{};
    if (!figures) {
        m_summary->SetShownText(tr("No network figures while the plan has faults."));
    } else if (!network.present) {
        // The plan has no faults but describes no network, so the tables are left showing whatever
        // the library put in its empty parts.
        m_summary->SetShownText(tr("The plan describes no network: add an uplink or a switch."));
    } else {
        // The %n forms pick singular or plural from each count, e.g. "1 link over the limit, 0
        // switches over their power (…)".
        m_summary->SetShownText(
            tr("%n link(s) over the limit, ", nullptr, network.linksOver) +
            tr("%n switch(es) over their power", nullptr, network.switchesOver) +
            tr(" (%1 % overhead, %2 % utilisation limit).")
                .arg(FigureText(network.overheadPercent), FigureText(network.utilisationPercent)));
    }
    m_chart->SetLinks(network.links);
    ShowFigures(*m_links, LinkFigures(network), {});
    ShowFigures(*m_traffic, TrafficFigures(network), {});
    ShowFigures(*m_power, PowerFigures(network), {});
    // One line per port fault, written as "switch: fault". The label is hidden when no switch has
    // any, so no empty fault box shows.
    QStringList ports;
    for (const plan::SwitchPower& power : network.switches) {
        for (const std::string& fault : power.portFaults) {
            ports << tr("%1: %2").arg(ToQString(power.name), ToQString(fault));
        }
    }
    m_portFaults->SetShownText(ports.join('\n'));
    m_portFaults->setVisible(!ports.isEmpty());
    ShowFigures(*m_bill, BillFigures(bill), {});
    if (bill.priced) {
        QString total = tr("Total: %1 %2")
                            .arg(ToQString(plan::MoneyText(bill.total)), ToQString(bill.currency));
        if (bill.unpricedLines > 0) {
            total += tr(", without %n line(s) that have no price", nullptr, bill.unpricedLines);
        }
        // trimmed drops the trailing space left when the currency is empty and no note about
        // unpriced lines follows it.
        m_total->SetShownText(total.trimmed());
    } else {
        m_total->SetShownText(tr("No prices given."));
    }
}

} // namespace nvr::planner
