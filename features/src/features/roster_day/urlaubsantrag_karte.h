#pragma once

#include "async/veyl_stream.h"
#include "time_off/time_off.h"

#include <QCoroTask>
#include <QColor>
#include <QDate>
#include <QDialog>
#include <QFrame>
#include <QList>
#include <QString>

#include <optional>

class QCalendarWidget;
class QLabel;
class QPushButton;
class QVBoxLayout;

namespace veyl::legacy::roster {
class DienstplanViewModel;
}

namespace veyl::roster_day {

class KlappKarte;

// Name, icon and colour of a kind of request, or of a request's state.
struct AntragsZeichen {
    QString text;
    QString symbol;
    QColor farbe;
    bool operator==(const AntragsZeichen&) const = default;
};

// "Urlaub" (blue), "Wunschfrei" (green), "Krankmeldung" (red).
AntragsZeichen antragsArt(time_off::TimeOffKind kind);
// The state in the list: "Genehmigt", "WIDERRUFEN" (rejected with a
// revocation time), "Abgelehnt", "In Bearbeitung".
AntragsZeichen antragsStand(const time_off::TimeOffRequest& request);
// The title's badge of the newest request: as the state, "Offen" while pending.
AntragsZeichen antragsAbzeichen(const time_off::TimeOffRequest& request);
// "dd.MM. - dd.MM.yyyy", the year of the end date.
QString antragsZeitraum(const time_off::TimeOffRequest& request);
// "Begründung: " and the office's comment; empty when it is blank.
QString antragsBegruendung(const time_off::TimeOffRequest& request);
// Only a pending request can be swiped away.
bool antragWischbar(const time_off::TimeOffRequest& request);
// The days a request may cover: from today to 1 January of the year after next.
std::pair<QDate, QDate> antragsBereich(const QDate& heute);

// The range picker of a request: a tap sets the first day, the next tap on
// the same or a later day the last one (a tap before the first day starts
// again); "Übernehmen" takes a range of one day when only the first is set.
class AntragsZeitraumDialog : public QDialog {
    Q_OBJECT
public:
    AntragsZeitraumDialog(const QDate& von, const QDate& bis, const QColor& farbe, QWidget* parent = nullptr);

    // What a tap on the day does.
    void tippe(const QDate& tag);
    std::optional<QDate> erster() const { return m_erster; }
    std::optional<QDate> letzter() const { return m_letzter; }
    QCalendarWidget* kalender() const { return m_kalender; }
    QPushButton* uebernehmen() const { return m_uebernehmen; }

private:
    void zeigen();

    QCalendarWidget* m_kalender;
    QLabel* m_auswahl;
    QPushButton* m_uebernehmen;
    QColor m_farbe;
    std::optional<QDate> m_erster;
    std::optional<QDate> m_letzter;
};

// "<Art> einreichen?" with the range, "Abbrechen" and "Senden".
class AntragSendenDialog : public QDialog {
    Q_OBJECT
public:
    AntragSendenDialog(time_off::TimeOffKind kind, const QDate& von, const QDate& bis, QWidget* parent = nullptr);
    QString text() const;
    QPushButton* senden() const { return m_senden; }

private:
    QLabel* m_text;
    QPushButton* m_senden;
};

// Range picker, question and submission of a request; says in green when
// it was stored and in red why not.
QCoro::Task<void> antragStellen(QWidget* context, legacy::roster::DienstplanViewModel& vm,
                                time_off::TimeOffKind kind);
// Withdraws a pending request: "Antrag zurückgezogen." for a second, the
// note that it was decided meanwhile, or in red why not. True when deleted.
QCoro::Task<bool> antragZurueckziehen(QWidget* context, legacy::roster::DienstplanViewModel& vm, QString requestId);

// One request of the list: the kind's icon in the state colour, the kind,
// the range, the office's comment, the state; tinted and framed in the
// state's colour. A pending one can be dragged from the end towards the
// start (or removed with Delete while focused) over a red background.
class AntragKachel : public QFrame {
    Q_OBJECT
public:
    explicit AntragKachel(const time_off::TimeOffRequest& request, QWidget* parent = nullptr);
    const time_off::TimeOffRequest& antrag() const { return m_antrag; }
    bool wischbar() const { return antragWischbar(m_antrag); }
    int versatz() const { return m_versatz; }
    QSize sizeHint() const override;

Q_SIGNALS:
    void gewischt(const QString& requestId);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void verschieben(int versatz);

    time_off::TimeOffRequest m_antrag;
    QWidget* m_inhalt;
    std::optional<int> m_start;
    int m_versatz = 0;
};

// The card "Urlaub, Krank & Wunschfrei" of the day page: the three request
// buttons and the employee's own requests with the office's decision. It
// listens to the view model's request list for the signed-in user and
// follows a change of user.
class UrlaubsantragKarte : public QWidget {
    Q_OBJECT
public:
    explicit UrlaubsantragKarte(legacy::roster::DienstplanViewModel& vm, QWidget* parent = nullptr);

    // Binds the list to the signed-in user anew when the user changed.
    void updateTimeOffSubscriptions();
    KlappKarte* karte() const { return m_karte; }
    // The badge's text; empty while no badge is shown.
    QString abzeichen() const;
    QList<AntragKachel*> kacheln() const;
    // "Keine offenen Anträge.", the progress indicator, or empty for tiles.
    bool zeigtLaden() const;
    bool zeigtLeer() const;
    bool zeigtListe() const;
    QPushButton* knopf(time_off::TimeOffKind kind) const;

private:
    void listeZeigen();
    void wischen(const QString& requestId);

    legacy::roster::DienstplanViewModel& m_vm;
    KlappKarte* m_karte;
    QLabel* m_abzeichen;
    QPushButton* m_urlaub;
    QPushButton* m_wunschfrei;
    QPushButton* m_krank;
    QVBoxLayout* m_liste;
    QWidget* m_listenInhalt = nullptr;
    std::optional<QString> m_nutzer;
    bool m_gebunden = false;
    std::optional<QList<time_off::TimeOffRequest>> m_antraege;
    QString m_entfernt;
    VeylSubscription m_abo;
    VeylSubscription m_sitzungsAbo;
};

} // namespace veyl::roster_day
