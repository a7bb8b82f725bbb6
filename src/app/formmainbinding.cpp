// The settings panel bound to the session's GUID parameters: each widget's
// change goes to the parameters, each change of the parameters (start-up,
// Reset, a test driving the session) to the widgets. No other part of the
// window reads a parameter's widget.

#include "formmain.h"

#include "flatcombobox.h"
#include "htmlcheckbox.h"

#include <QCheckBox>
#include <QScopedValueRollback>
#include <QSpinBox>
#include <QToolButton>

#include <algorithm>
#include <iterator>

namespace {

// The values of the items of the kind and copy-range boxes, in item order:
// the one mapping both ways.
constexpr TGuidKind KindOfItem[] = {TGuidKind::Random, TGuidKind::TimeOrdered};
constexpr TCopyRange RangeOfItem[] = {TCopyRange::First, TCopyRange::Last, TCopyRange::All};

// The value of a box's item; no item (or an unknown one) is the first value.
template <typename T, std::size_t N> T ValueOfItem(const T (&values)[N], int item)
{
    return item >= 0 && item < int(N) ? values[item] : values[0];
}

template <typename T, std::size_t N> int ItemOfValue(const T (&values)[N], T value)
{
    const auto found = std::ranges::find(values, value);
    return found == std::end(values) ? 0 : int(found - std::begin(values));
}

void ShowChecked(QCheckBox *box, bool checked)
{
    if (box->isChecked() != checked)
        box->setChecked(checked);
}

void ShowItem(QComboBox *box, int item)
{
    if (box->currentIndex() != item)
        box->setCurrentIndex(item);
}

void ShowEditText(QComboBox *box, const QString &text)
{
    if (box->currentText() != text)
        box->setEditText(text);
}

} // namespace

void TFormMain::BindParameters()
{
    // Connected before the panel's own reactions, which then see the new
    // parameters (a check box's toggled comes before its clicked anyway).
    const auto change = [this](auto apply) {
        return [this, apply](const auto &value) {
            TGuidParameters parameters = m_session->Parameters();
            apply(parameters, value);
            m_session->SetParameters(parameters);
        };
    };
    connect(m_spinCount, &QSpinBox::valueChanged, this,
            change([](TGuidParameters &p, int count) { p.GuidCount = count; }));
    // A user form's row renders with its template and keeps the last built-in
    // format, which the settings file records for older copies.
    connect(m_cbFormat, &QComboBox::currentIndexChanged, this,
            [this, setFormat = change([](TGuidParameters &p, int item) { p.GuidFormat = item; })](int row) {
                m_session->SetOutputTemplate(ChosenTemplate());
                if (IsGuidFormatIndex(row))
                    setFormat(row);
            });
    connect(m_chLowerCase, &QCheckBox::toggled, this,
            change([](TGuidParameters &p, bool on) { p.LowerCase = on; }));
    connect(m_chSwapBytes, &QCheckBox::toggled, this,
            change([](TGuidParameters &p, bool on) { p.SwapBytes = on; }));
    connect(m_chWinCompat, &QCheckBox::toggled, this,
            change([](TGuidParameters &p, bool on) { p.WinCompat = on; }));
    connect(m_cbGuidKind, &QComboBox::currentIndexChanged, this,
            change([](TGuidParameters &p, int item) { p.GuidKind = ValueOfItem(KindOfItem, item); }));
    connect(m_chPrefix, &QCheckBox::toggled, this,
            change([](TGuidParameters &p, bool on) { p.Prefix = on; }));
    connect(m_cbPrefix, &QComboBox::editTextChanged, this,
            change([](TGuidParameters &p, const QString &text) { p.PrefixStr = text; }));
    connect(m_chSuffix, &QCheckBox::toggled, this,
            change([](TGuidParameters &p, bool on) { p.Suffix = on; }));
    connect(m_cbSuffix, &QComboBox::editTextChanged, this,
            change([](TGuidParameters &p, const QString &text) { p.SuffixStr = text; }));
    connect(m_chAutoCopy, &QCheckBox::toggled, this,
            change([](TGuidParameters &p, bool on) { p.AutoCopy = on; }));
    connect(m_cbCopyRange, &QComboBox::currentIndexChanged, this,
            change([](TGuidParameters &p, int item) { p.CopyRange = ValueOfItem(RangeOfItem, item); }));
    connect(m_chAutoGen, &QCheckBox::toggled, this,
            change([](TGuidParameters &p, bool on) { p.AutoGen = on; }));

    connect(m_session, &TGuidSession::parametersChanged, this, &TFormMain::ShowParameters);
}

void TFormMain::ShowParameters()
{
    // Each widget that changes here tells the session a value it holds
    // already; the list is redrawn once, by the caller or InitControls.
    const QScopedValueRollback<bool> updating(m_updating, true);
    const TGuidParameters &p = m_session->Parameters();
    ShowChecked(m_chWinCompat, p.WinCompat);
    m_spinCount->setValue(p.GuidCount);
    ShowChecked(m_chLowerCase, p.LowerCase);
    ShowChecked(m_chAutoCopy, p.AutoCopy);
    ShowItem(m_cbCopyRange, ItemOfValue(RangeOfItem, p.CopyRange));
    ShowChecked(m_chAutoGen, p.AutoGen);
    ShowItem(m_cbGuidKind, ItemOfValue(KindOfItem, p.GuidKind));
    ShowGuidKindState();
    // A chosen user form stays chosen: it keeps the built-in format too.
    if (!ChosenTemplate())
        ShowItem(m_cbFormat, p.GuidFormat);
    ShowChecked(m_chSwapBytes, p.SwapBytes);
    ShowChecked(m_chPrefix, p.Prefix);
    ShowEditText(m_cbPrefix, p.PrefixStr);
    ShowChecked(m_chSuffix, p.Suffix);
    ShowEditText(m_cbSuffix, p.SuffixStr);
    ShowParameterStates();
}

void TFormMain::ShowParameterStates()
{
    const TGuidParameters &p = m_session->Parameters();
    m_cbPrefix->setEnabled(p.Prefix);
    m_btnEditPrefixList->setEnabled(p.Prefix);
    m_cbSuffix->setEnabled(p.Suffix);
    m_btnEditSuffixList->setEnabled(p.Suffix);
    m_cbCopyRange->setEnabled(p.AutoCopy);
}

TGuidKind TFormMain::GuidKind() const
{
    return m_session->Parameters().GuidKind;
}
