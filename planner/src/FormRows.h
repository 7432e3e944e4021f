// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <type_traits>
#include <vector>

#include <QObject>
#include <QString>
#include <QStringList>

#include "plan/PlanError.h"
#include "plan/Rules.h"
#include "window/StaticText.h"

class QDoubleSpinBox;
class QFormLayout;
class QLabel;
class QSpinBox;
class QWidget;

// The pieces the planner's forms are built of: a field with its fault in words beside it, and a
// figure of the results, each read out by screen readers as what it is.
namespace nvr::planner {

// A label for a fault, hidden while there is none, read out by screen readers.
nvr::window::StaticText* MakeFaultLabel(const QString& accessibleName, QWidget* parent);
// Colours every fault label below `root` in red words, readable on the window's background of the
// palette each label's parent has now: called when a form is built and whenever its palette
// changes.
void ColourFaultsIn(const QWidget* root);

// A result: its accessible name says what it is, and screen readers read its text as its value
// (a plain label's accessible name would replace the figure). The figure is plain text, neither
// selectable nor sent as a change of text: a selectable label reports each change of its text,
// Orca does not say those of a label, and the twenty of them at each edit flooded its queue until
// it dropped the notification that says the new figures. It wraps at spaces, so that in a wider
// font the results take more lines, never more width than the page.
nvr::window::StaticText* MakeFigure(const QString& accessibleName, QWidget* parent);

// A row of a form: its label, the buddy of the field itself (not of a row around it, which takes
// no focus), so that the label's letter takes the focus to the field and screen readers read the
// label as the field's name; and the field with the fault beside it. Label and field are
// siblings, since Qt looks for a field's label among its siblings only.
void AddRow(QFormLayout* form, const QString& label, QWidget* field, QLabel* fault);

// Shows the faults beside the field and makes them the field's description, which a screen reader
// reads with the field (a label beside a field is not linked to it).
void ShowFaults(nvr::window::StaticText* label, QWidget* field,
                const std::vector<const plan::PlanError*>& errors);
// The same for faults in words of the planner's own.
void ShowFaultTexts(nvr::window::StaticText* label, QWidget* field, const QStringList& lines);

// A field of a form and the label beside it that says the field's faults (MakeFaultLabel), kept
// together so that a fault is never shown beside one field and read out with another. Both
// widgets belong to their Qt parent.
template <typename Widget> class FaultedField {
public:
    FaultedField() = default;
    // Makes the fault label, named `faultName`, in `parent`, which lays it out beside `field`.
    FaultedField(Widget* field, const QString& faultName, QWidget* parent)
        : m_field(field), m_fault(MakeFaultLabel(faultName, parent)) {}
    // Converts as a pointer to a derived widget converts to its base, without a cast.
    template <typename Derived>
    requires std::is_base_of_v<Widget, Derived> FaultedField(const FaultedField<Derived>& other)
        : m_field(other.Field()), m_fault(other.Fault()) {}

    Widget* Field() const { return m_field; }
    Widget* operator->() const { return m_field; }
    nvr::window::StaticText* Fault() const { return m_fault; }

    // A row of `form` titled `label`, with the fault beside the field (AddRow).
    void AddTo(QFormLayout* form, const QString& label) const {
        AddRow(form, label, m_field, m_fault);
    }
    void ShowFaults(const std::vector<const plan::PlanError*>& errors) const {
        planner::ShowFaults(m_fault, m_field, errors);
    }
    void ShowFaultTexts(const QStringList& lines) const {
        planner::ShowFaultTexts(m_fault, m_field, lines);
    }

private:
    Widget* m_field = nullptr;
    nvr::window::StaticText* m_fault = nullptr;
};

// Fields of a plan's numbers: the range and arrow step the plan gives them, Ctrl+Z and Ctrl+Y for
// the plan's history, and as many decimals as one step needs.
QSpinBox* MakeCount(const QString& accessibleName, const plan::NumberRange& range, QWidget* parent);
QDoubleSpinBox* MakeNumber(const QString& accessibleName, const plan::NumberRange& range,
                           const QString& suffix, QWidget* parent);

// A number the plan may leave unstated: the value one step below the plan's least (or the least
// itself, where the plan excludes it) is "none". A count field's is whole (a whole least less a
// whole step), so it keeps its value as the field's int.
template <typename Field> void OfferNone(Field* field, double noneValue) {
    field->setMinimum(static_cast<decltype(field->minimum())>(noneValue));
    field->setSpecialValueText(QObject::tr("none"));
}

template <typename Field, typename Value>
void ShowLimit(Field* field, const std::optional<Value>& limit) {
    field->setValue(limit ? *limit : field->minimum());
}

template <typename Field> auto LimitOf(const Field* field) {
    using Value = decltype(field->value());
    return field->value() == field->minimum() ? std::optional<Value>()
                                              : std::optional<Value>(field->value());
}

} // namespace nvr::planner
