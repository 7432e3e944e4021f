// SPDX-License-Identifier: MIT
#include "RecorderFields.h"

#include <QAction>
#include <QComboBox>
#include <QFormLayout>
#include <QIntValidator>
#include <QLineEdit>
#include <QSignalBlocker>

#include "FormRows.h"
#include "ShowInList.h"
#include "Texts.h"
#include "UndoKeysToDocument.h"
#include "WheelNeedsFocus.h"
#include "plan/Keys.h"
#include "plan/ReportWriters.h"
#include "plan/Rules.h"
#include "planner/PlanDocument.h"
#include "window/DropDownList.h"
#include "window/StaticText.h"

namespace nvr::planner {

RecorderFields::RecorderFields(PlanDocument& document, QWidget* parent)
    : QGroupBox(tr("&Recorder"), parent), m_document(document) {
    auto* form = new QFormLayout(this);
    form->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    m_name = new QLineEdit(this);
    m_name->setAccessibleName(tr("Recorder name"));
    m_name->setPlaceholderText(tr("Recorder name"));
    // About 28 average characters wide; FieldsStayAtSizeHint keeps the field from growing with the
    // form.
    m_name->setMinimumWidth(m_name->fontMetrics().averageCharWidth() * 28);
    form->addRow(tr("&Name:"), m_name);
    // Escape takes back what was typed: the name is the plan's again.
    auto* restoreName = new QAction(m_name);
    restoreName->setShortcut(Qt::Key_Escape);
    // WidgetShortcut: Escape acts only while the name field has focus, so Escape elsewhere is left
    // to other handlers.
    restoreName->setShortcutContext(Qt::WidgetShortcut);
    m_name->addAction(restoreName);
    connect(restoreName, &QAction::triggered, this, &RecorderFields::RestoreName);

    m_channels = {new nvr::window::DropDownList(this), tr("Channels fault"), this};
    m_channels->setAccessibleName(tr("Channels"));
    // The usual counts are listed; any other is typed. A count out of range reaches the plan,
    // which names the fault beside the field.
    m_channels->setEditable(true);
    m_channels->setInsertPolicy(QComboBox::NoInsert);
    // The validator holds typed text to whole numbers from 0 to 99999; NoInsert keeps typed counts
    // out of the list.
    m_channels->setValidator(new QIntValidator(0, 99999, m_channels.Field()));
    for (int count : plan::kOfferedChannelCounts) {
        m_channels->addItem(QString::number(count), count);
    }
    // The filter is parented to the combo box, so it is deleted with it.
    m_channels->installEventFilter(new UndoKeysToDocument(m_channels.Field()));
    m_channels.AddTo(form, tr("&Channels:"));
    // On a page that scrolls, the wheel turns a field only once the user has chosen it.
    WheelNeedsFocus::InstallOn(m_channels.Field());

    connect(m_name, &QLineEdit::editingFinished, this, &RecorderFields::CommitName);
    connect(m_channels.Field(), &QComboBox::activated, this, &RecorderFields::CommitChannels);
    // Both a choice from the list and finished typing commit the count.
    connect(m_channels->lineEdit(), &QLineEdit::editingFinished, this,
            &RecorderFields::CommitChannels);
}

void RecorderFields::Refresh() {
    const std::size_t current = m_document.CurrentRecorder();
    const plan::Recorder& recorder = m_document.Plan().recorders[current];
    {
        // Signals are blocked while the fields are set from the plan, so showing a value does not
        // send it back to the plan as an edit.
        const QSignalBlocker blockName(m_name);
        const QSignalBlocker blockChannels(m_channels.Field());
        const QSignalBlocker blockChannelsLine(m_channels->lineEdit());
        // Set only when it differs, so the cursor and selection stay where they are when the text
        // already matches.
        if (m_name->text() != ToQString(recorder.name)) {
            m_name->setText(ToQString(recorder.name));
        }
        // The placeholder is the title an unnamed recorder at this index gets, and it shows while
        // the name is empty.
        m_name->setPlaceholderText(ToQString(plan::RecorderTitle({}, current)));
        ShowInList(m_channels.Field(), QString::number(recorder.channels));
    }
    // Faults are shown after the blockers end; they come from the document's evaluation of this
    // recorder's channels key.
    m_channels.ShowFaults(ErrorsOf(m_document.Evaluation(), current, plan::keys::kChannels));
}

void RecorderFields::RestoreName() {
    const std::size_t current = m_document.CurrentRecorder();
    // The index is checked because Escape can arrive when the plan has no recorder at it.
    if (current < m_document.Plan().recorders.size()) {
        m_name->setText(ToQString(m_document.Plan().recorders[current].name));
    }
}

void RecorderFields::CommitName() {
    // Trimmed before it is stored, so surrounding spaces never reach the plan.
    const std::string name = ToStdString(m_name->text().trimmed());
    m_document.EditRecorder(m_document.CurrentRecorder(), tr("Rename recorder"),
                            [&](plan::Recorder& recorder) { recorder.name = name; });
}

void RecorderFields::CommitChannels() {
    bool number = false;
    // Text that is not a whole number, such as an empty field, commits nothing; " 16 " commits 16.
    const int channels = m_channels->currentText().trimmed().toInt(&number);
    if (!number) {
        return;
    }
    m_document.EditRecorder(m_document.CurrentRecorder(), tr("Set channels to %1").arg(channels),
                            [&](plan::Recorder& recorder) { recorder.channels = channels; });
}

} // namespace nvr::planner
