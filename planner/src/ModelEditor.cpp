// SPDX-License-Identifier: MIT
#include "ModelEditor.h"

#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "Texts.h"
#include "plan/ModelFactors.h"
#include "planner/PlanDocument.h"

namespace nvr::planner {

namespace {

// A factor's number as the plan file writes it: 3400, 0.8, 0.42.
QString FactorText(double value) {
    // Ten significant digits in the shortest form: 3400 stays "3400" and 0.80 prints as "0.8",
    // with no trailing zeros.
    return QString::number(value, 'g', 10);
}

} // namespace

ModelEditor::ModelEditor(PlanDocument& document, QWidget* parent)
    : QDialog(parent), m_document(document) {
    setWindowTitle(tr("Bit-Rate Model"));
    auto* layout = new QVBoxLayout(this);
    auto* about = new QLabel(
        tr("The estimate of a camera whose bit rate is estimated: average kbit/s = reference x "
           "(pixels / 1920x1080)^exponent x fps / 30 x codec x scene x quality; the peak is the "
           "average x the peak factor where the camera gives none. Set a factor to what your "
           "cameras really send; each is written into the plan."),
        this);
    about->setWordWrap(true);
    layout->addWidget(about);
    auto* form = new QFormLayout;
    layout->addLayout(form);
    // A default-built model supplies each factor's default for the texts beside the fields.
    const plan::BitRateModel defaults;
    const std::vector<plan::ModelFactor>& factors = plan::ModelFactors();
    for (std::size_t factor = 0; factor < factors.size(); ++factor) {
        const plan::ModelFactor& entry = factors[factor];
        const QString key = ToQString(entry.key);
        auto* number = new QDoubleSpinBox(this);
        number->setRange(entry.minimum, entry.maximum);
        // The first factor of plan::ModelFactors() takes whole numbers in steps of 100; every
        // other factor takes two decimals in steps of 0.05.
        number->setDecimals(factor == 0 ? 0 : 2);
        number->setSingleStep(factor == 0 ? 100.0 : 0.05);
        number->setAccessibleName(key);
        // One text serves both as the screen reader's description and as the label to the right of
        // the field, so the two never differ.
        const QString limits = tr("default %1, %2 to %3")
                                   .arg(FactorText(plan::FactorValue(defaults, factor)),
                                        FactorText(entry.minimum), FactorText(entry.maximum));
        number->setAccessibleDescription(limits);
        auto* label = new QLabel(key + QStringLiteral(":"), this);
        label->setBuddy(number);
        auto* row = new QHBoxLayout;
        row->addWidget(number);
        row->addWidget(new QLabel(limits, this), 1);
        form->addRow(label, row);
        // The fields are pushed in the factors' order, so index n in m_factors is factor n for
        // both Model() and Show().
        m_factors.push_back(number);
    }
    auto* buttons = new QDialogButtonBox(
        QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::RestoreDefaults, this);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        Apply();
        accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Restore Defaults only fills the fields; the plan changes when OK runs Apply(), and Cancel
    // leaves it as it was.
    connect(buttons->button(QDialogButtonBox::RestoreDefaults), &QPushButton::clicked, this,
            [this] { Show(plan::BitRateModel{}); });
    // A plan with no model of its own is shown as the defaults.
    Show(m_document.Plan().model.value_or(plan::BitRateModel{}));
}

plan::BitRateModel ModelEditor::Model() const {
    // Starts from the defaults and overwrites each factor that a field holds.
    plan::BitRateModel model;
    for (std::size_t factor = 0; factor < m_factors.size(); ++factor) {
        plan::SetFactor(model, factor, m_factors[factor]->value());
    }
    return model;
}

void ModelEditor::Show(const plan::BitRateModel& model) {
    for (std::size_t factor = 0; factor < m_factors.size(); ++factor) {
        m_factors[factor]->setValue(plan::FactorValue(model, factor));
    }
}

void ModelEditor::Apply() {
    const plan::BitRateModel model = Model();
    m_document.Edit(tr("Change the bit-rate model"), [&](plan::Plan& plan) {
        // A model equal to the defaults is removed rather than stored, so the plan file keeps no
        // model; the comparison uses the values as the spin boxes rounded them.
        if (model == plan::BitRateModel{}) {
            plan.model.reset();
        } else {
            plan.model = model;
        }
    });
}

} // namespace nvr::planner
