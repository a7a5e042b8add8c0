#pragma once

#include "value/veyl_value.h"

#include <QDialog>
#include <QMap>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <QCoroTask>

#include <optional>

class QCheckBox;
class QLabel;
class QPushButton;
class QVBoxLayout;

namespace veyl::legacy::wagon_list_pro {

// The user's choice in the copy dialog: how many leading digits of the
// source number the new wagon's number starts with (0, 2, 4, 6, 7 or 8),
// whether the number entry stays as it is ("Nur Daten"), and which values
// are to be copied, by copy key.
struct WagonCopyResult {
    int prefixDigits = 0;
    bool dataOnly = false;
    QMap<QString, bool> selection;

    bool operator==(const WagonCopyResult&) const = default;
};

// Starts a new wagon from an existing one: shows the source record's values
// with a tick box each, and six buttons that close the dialog with the
// leading digits of the source number to keep. Changes nothing itself; the
// editor applies the result.
class WagonCopyDialog : public QDialog {
    Q_OBJECT
public:
    WagonCopyDialog(QString displayNumber, VeylMap source, QWidget* parent = nullptr);
    ~WagonCopyDialog() override;

    using QWidget::show;
    // Opens the dialog over the context's window; none when cancelled or
    // dismissed.
    static QCoro::Task<std::optional<WagonCopyResult>> show(QPointer<QWidget> context, QString displayNumber,
                                                            VeylMap source);

    // The twelve copy keys, in the order of the rows.
    static const QStringList& copyKeys();
    // "Wagennummer_RAW_11_DIGIT", else the digits of "Wagennummer"; not cut.
    static QString sourceNumber(const VeylMap& source);
    // The five number buttons: "+ab", "+ab cd", "+ab cd ef", "+ab cd efg",
    // "Stamm (ab cd efgh)"; a group the number does not fill shows "?" only.
    static QStringList prefixLabels(const QString& number);
    // A value text: absent "0.0", 0 "0", else one decimal with a comma.
    static QString valueText(const VeylMap& source, const QString& key);
    // A brake value: absent and unreadable count as 0 and show "0".
    static QString brakeText(const VeylMap& source, const QString& key);

    const std::optional<WagonCopyResult>& copyResult() const { return m_result; }
    const QMap<QString, bool>& selection() const { return m_selection; }
    bool numberOnly() const { return m_numberOnly; }

    // Flips the copy flag of a key, as a tap on its row does; nothing while
    // "Nur Nr." is ticked.
    void toggle(const QString& key);
    void setNumberOnly(bool numberOnly);
    // Closes the dialog with the button's result; dataOnly only for 0.
    void choose(int prefixDigits);

private:
    void rebuild();

    QString m_displayNumber;
    VeylMap m_source;
    QMap<QString, bool> m_selection;
    bool m_numberOnly = false;
    std::optional<WagonCopyResult> m_result;
    QVBoxLayout* m_rows = nullptr;
    QWidget* m_content = nullptr;
    QCheckBox* m_numberOnlyBox = nullptr;
};

} // namespace veyl::legacy::wagon_list_pro
