// SPDX-License-Identifier: MIT
#pragma once

#include <QWidget>

#include "Charts.h"
#include "NetworkFigures.h"

class QTableWidget;

namespace nvr::window {
class StaticText;
}

namespace nvr::planner {

class LinkLoadChart;
class PlanDocument;

// The figures of each table, in words.
// Link, capacity, allowed, load, verdict.
ChartFigures LinkFigures(const plan::NetworkResult& network);
// Recorder, incoming Mbit/s, outgoing Mbit/s, disk writes MB/s.
ChartFigures TrafficFigures(const plan::NetworkResult& network);
// Switch, port standard, power used, budget, verdict.
ChartFigures PowerFigures(const plan::NetworkResult& network);
// What to buy, quantity, unit price, price.
ChartFigures BillFigures(const plan::Bill& bill);

// What the plan's network comes to, redrawn after every edit: each link's load against its
// capacity as a picture and a table, each recorder's traffic and disk writes, each switch's power
// against its budget with the ports over their standard, and the bill of materials with its total.
class NetworkResults : public QWidget {
    Q_OBJECT

public:
    explicit NetworkResults(PlanDocument& document, QWidget* parent = nullptr);

protected:
    void changeEvent(QEvent* event) override;

private:
    void Refresh();

    PlanDocument& m_document;
    nvr::window::StaticText* m_summary = nullptr;
    LinkLoadChart* m_chart = nullptr;
    QTableWidget* m_links = nullptr;
    QTableWidget* m_traffic = nullptr;
    QTableWidget* m_power = nullptr;
    nvr::window::StaticText* m_portFaults = nullptr;
    QTableWidget* m_bill = nullptr;
    nvr::window::StaticText* m_total = nullptr;
};

} // namespace nvr::planner
