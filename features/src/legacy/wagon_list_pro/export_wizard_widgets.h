#pragma once

#include <QLineEdit>
#include <QPushButton>
#include <QString>

#include <functional>

class QLabel;
class QTimer;
class QToolButton;

// The small widgets of the export wizard's steps: tiles, chips, time fields
// and text helpers, in the look of the older wagon-list screens.
namespace veyl::legacy::wagon_list_pro::export_wizard {

inline const QColor kOrange(0xef, 0x6c, 0x00);
inline const QColor kBlauGrau(0x54, 0x6e, 0x7a);

QColor hinweisFarbe(const QWidget* widget);
QColor primaerFarbe(const QWidget* widget);
QLabel* symbol(const QString& name, const QColor& farbe, int groesse);
QLabel* fett(const QString& text);
// Small text in the hint colour, wrapping.
QLabel* klein(const QString& text, const QWidget* bezug, const QColor& farbe = QColor());
QWidget* trennlinie();
// A book icon button with a tooltip.
QToolButton* buchKnopf(const QString& tooltip, const QColor& farbe, std::function<void()> aktion);

// A tile of the type and action steps: icon, bold title, subtitle, and an
// arrow, or a check mark on a tinted background when chosen.
class Kachel : public QPushButton {
    Q_OBJECT
public:
    Kachel(const QString& icon, const QString& titel, const QString& untertitel, bool gewaehlt,
           QWidget* parent = nullptr);
    bool gewaehlt() const { return m_gewaehlt; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int breite) const override;

private:
    bool m_gewaehlt;
};

// A read-only field that a tap opens (the time fields).
class TippFeld : public QLineEdit {
    Q_OBJECT
public:
    explicit TippFeld(QWidget* parent = nullptr);
signals:
    void getippt();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};

// The time chip of an activity: a tap and a long press report separately.
class ZeitChip : public QPushButton {
    Q_OBJECT
public:
    static constexpr int kLangDruckMs = 500;

    ZeitChip(const QString& zeit, QWidget* parent = nullptr);
    bool gesetzt() const { return m_gesetzt; }
    // What the mouse does; also for tests.
    void tippen() { Q_EMIT getippt(); }
    void langDruecken() { Q_EMIT langGedrueckt(); }

signals:
    void getippt();
    void langGedrueckt();

private:
    QTimer* m_lang;
    bool m_langAusgeloest = false;
    bool m_gesetzt;
};

// The label a chip shows: the part after the last blank of a set time
// ("HH:mm" of "dd.MM.yyyy HH:mm"), "Zeit" when not set.
QString zeitChipText(const QString& zeit);

} // namespace veyl::legacy::wagon_list_pro::export_wizard
