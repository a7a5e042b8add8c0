#pragma once

#include "international_export_options.h"

#include "value/veyl_value.h"

#include <QCoroTask>
#include <QDateTime>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QAbstractButton;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace veyl {
class VeylSegmentedChoice;
}

namespace veyl::legacy::wagon_list_pro {

struct InternationalAngabenFormularArgs {
    // Receives the whole content after the first frame and after every change.
    std::function<void(const InternationalExportOptions&)> onChanged;
    // The content to start from; without it the four presets below apply.
    std::optional<InternationalExportOptions> initialOptions;
    QString defaultIssuer;
    QString defaultVerifiedBy;
    bool defaultDangerousGoods = false;
    bool defaultExceptionalConsignment = false;
    // "Aus Lok-Datenbank": a locomotive record, or none when the user closes
    // the picker. By default the picker over the tenant's locomotives.
    std::function<QCoro::Task<std::optional<VeylMap>>(QPointer<QWidget>)> lokWahl;
    // Where the date and time pickers start while nothing is set.
    std::function<QDateTime()> jetzt;
};

// The details of an international brake sheet that a wagon list does not
// hold: language, train data, countries of the route, remarks, check boxes,
// verification and the working locomotives. It owns no stored data: it
// reports its whole content to its host after the first frame and after
// every change, and its field checks only show messages.
class InternationalAngabenFormular : public QWidget {
    Q_OBJECT
public:
    using Args = InternationalAngabenFormularArgs;

    static constexpr int kMaxLaender = 6;
    static constexpr int kMaxLoks = 20;

    explicit InternationalAngabenFormular(Args args, QWidget* parent = nullptr);
    ~InternationalAngabenFormular() override;

    // The content as it would be reported now.
    InternationalExportOptions optionen() const;

    struct LandFelder {
        QLabel* nummer = nullptr;
        QPushButton* land = nullptr;
        QAbstractButton* entfernen = nullptr;
        QLineEdit* kategorie = nullptr;
        QLineEdit* vmax = nullptr;
    };
    struct LokFelder {
        QLabel* nummerKreis = nullptr;
        QLabel* titel = nullptr;
        QAbstractButton* entfernen = nullptr;
        QLineEdit* nummer = nullptr;
        QLineEdit* baureihe = nullptr;
        QLineEdit* achsen = nullptr;
        QLineEdit* laenge = nullptr;
        QLineEdit* gewicht = nullptr;
        QComboBox* bremssohle = nullptr;
        QComboBox* bremsstellung = nullptr;
        QLineEdit* bremsgewicht = nullptr;
        QLineEdit* festhaltekraft = nullptr;
        QLineEdit* bemerkungen = nullptr;
        QLabel* datenbankHinweis = nullptr;
    };

    QComboBox* sprache() const;
    QAbstractButton* mappe() const;
    QLineEdit* aussteller() const;
    QLineEdit* bremshundertstel() const;
    QComboBox* zugBremsstellung() const;
    QLineEdit* streckenklasse() const;
    VeylSegmentedChoice* einheit() const;
    int landZahl() const;
    LandFelder land(int index) const;
    QPushButton* weiteresLand() const;
    QLineEdit* etcsKategorie() const;
    QLineEdit* etcsVmax() const;
    QPlainTextEdit* bemerkungen() const;
    QPlainTextEdit* besonderheiten() const;
    QCheckBox* gefahrgut() const;
    QCheckBox* aussergewoehnlich() const;
    QCheckBox* zusatzdokumente() const;
    QCheckBox* abfall() const;
    QLineEdit* geprueftVon() const;
    QPushButton* datum() const;
    QPushButton* zeit() const;
    QPlainTextEdit* anmerkung() const;
    QLabel* lokHinweis() const;
    QLabel* blattHinweis() const;
    int lokZahl() const;
    LokFelder lok(int index) const;
    QPushButton* ausDatenbank() const;
    QPushButton* manuell() const;
    // The message that stands under a checked input, empty when none.
    QString meldung(const QWidget* eingabe) const;
    // The unit written at the end of an input ("%", "km/h", "t", "kN").
    QString suffix(const QLineEdit* eingabe) const;

    // The actions of the buttons, for the buttons and for tests.
    void landHinzufuegen();
    void landEntfernen(int index);
    void manuellHinzufuegen();
    void lokEntfernen(int index);

private:
    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace veyl::legacy::wagon_list_pro
