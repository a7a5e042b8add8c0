#pragma once

#include "time/date_time.h"

#include <QByteArray>
#include <QDate>
#include <QImage>
#include <QList>
#include <QPainterPath>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <QCoroTask>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class QAbstractButton;
class QLabel;
class QProgressBar;
class QVBoxLayout;

namespace veyl {
class VeylSwitch;
}

namespace veyl::compat {

// The state of a proof form, in order of precedence: signed, readOnly, saved, draft.
enum class ProofStatus { draft, saved, signed_, readOnly };
QString proofStatusLabel(ProofStatus status);

// The colour of a checklist row's result text.
enum class ProofTone { good, minor, major, neutral };

// The tone of a value in a proof document.
enum class DocTone { normal, flagged, open };

// The optional action of a proof section: a text button with icon and label.
struct ProofSectionAction {
    QString icon;
    QString label;
    QString tooltip;
    std::function<void()> onPressed;
};

// The strokes of a signature pad, owned by the form: pen #0D1719, width 2;
// the image export has a transparent background.
class SignatureController : public QObject {
    Q_OBJECT
public:
    static const QColor kPenColor;
    static constexpr double kPenWidth = 2.0;

    explicit SignatureController(QObject* parent = nullptr) : QObject(parent) {}
    bool isEmpty() const { return m_strokes.isEmpty(); }
    const QList<QPolygonF>& strokes() const { return m_strokes; }
    void beginStroke(const QPointF& at);
    void extendStroke(const QPointF& to);
    void clear();
    // The strokes as PNG on a transparent background, the size of the pad
    // (or the strokes' bounds with a margin); empty without strokes.
    QByteArray toPng(QSize size = {}) const;
    void paint(QPainter& painter) const;

Q_SIGNALS:
    void changed();

private:
    QList<QPolygonF> m_strokes;
};

// The stroke controller of a proof signature pad.
std::unique_ptr<SignatureController> proofSignatureController(QObject* parent = nullptr);

// Loads an image behind a stored link (https or the program's own file
// links); start-up registers it in the legacy locator. Without it a link
// shows the load-failed text.
struct ProofLinkImageLoader {
    std::function<QCoro::Task<std::optional<QByteArray>>(QString link)> load;
};

// The loader start-up registers: only https addresses with a host and the
// file store's own "veyl-datei:///" addresses of the signed-in user's tenant
// are fetched, at most kProofLinkMaxBytes within kProofLinkTimeLimit; any
// other link, a larger answer, a redirect away from https or a failure
// gives none (the pad then shows its fallback).
inline constexpr qint64 kProofLinkMaxBytes = 2 * 1024 * 1024;
inline constexpr std::chrono::seconds kProofLinkTimeLimit{10};
bool proofLinkAllowed(const QString& link);
ProofLinkImageLoader proofLinkImageLoader();

// The range a proof form's date picker admits: from `first` (1 January 2000
// when none) to 31 December of the current year plus yearsAhead, widened so
// that the current value always lies inside.
std::pair<QDate, QDate> proofDateSpan(std::optional<QDate> value, std::optional<QDate> first = std::nullopt,
                                      int yearsAhead = 1, QDate today = QDate::currentDate());

// The stored signature in a box: a data address ("data:…,<Base64>") is
// decoded, anything else loaded as a link; the image is fitted inside the
// box; a failure shows what onError makes.
class ProofSignatureImage : public QWidget {
    Q_OBJECT
public:
    ProofSignatureImage(const QString& stored, std::function<QWidget*(QWidget* parent)> onError, QWidget* parent = nullptr);
    ~ProofSignatureImage() override;
    bool hasImage() const { return !m_image.isNull(); }
    bool failed() const { return m_failed; }
    // The image of a data address; none when it is none or cannot be decoded.
    static std::optional<QImage> decodeDataAddress(const QString& stored);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QCoro::Task<void> loadLink(QString link);
    void fail();
    QImage m_image;
    bool m_failed = false;
    std::function<QWidget*(QWidget*)> m_onError;
    std::shared_ptr<bool> m_alive;
};

// ---- form blocks ------------------------------------------------------------

// Two blocks of a section row: side by side from the expanded width class on,
// else one above the other.
struct ProofRow {
    QWidget* first = nullptr;
    QWidget* second = nullptr;
};

class ProofSection : public QWidget {
    Q_OBJECT
public:
    ProofSection(const QString& icon, const QString& title, const QString& subtitle,
                 std::optional<ProofSectionAction> action, QList<ProofRow> rows, QWidget* parent = nullptr);
    // Whether the two-block rows stand side by side now.
    bool sideBySide() const { return m_sideBySide; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void arrange();
    QList<ProofRow> m_rows;
    QList<QWidget*> m_rowHosts;
    bool m_sideBySide = false;
    bool m_arranged = false;
};

class ProofHeaderCard : public QWidget {
    Q_OBJECT
public:
    ProofHeaderCard(const QString& icon, const QString& kind, const QString& person, const QString& subtitle,
                    ProofStatus status, QStringList facts, std::optional<int> done = std::nullopt,
                    std::optional<int> total = std::nullopt, QWidget* parent = nullptr);
    QLabel* personLabel() const { return m_person; }
    QLabel* statusChip() const { return m_status; }
    // Null when no bar is shown.
    QProgressBar* progressBar() const { return m_bar; }
    QLabel* progressText() const { return m_progressText; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QLabel* m_person;
    QLabel* m_status;
    QProgressBar* m_bar = nullptr;
    QLabel* m_progressText = nullptr;
};

// One option of a segment choice over T.
template <typename T>
struct ProofOption {
    T value;
    std::optional<QString> label;
    QString tooltip;
    std::optional<QString> icon;
};

// One segmented selector over indices: the selected one is marked; tapping
// the selected one asks for an empty selection, which is reported only
// when allowed.
class ProofSegmentsBase : public QWidget {
    Q_OBJECT
public:
    struct Segment {
        QString label;
        QString tooltip;
        QString icon;
    };
    ProofSegmentsBase(QList<Segment> segments, int selected, bool readOnly, bool allowEmpty,
                      std::function<void(int)> onChange, QWidget* parent = nullptr);
    int selectedIndex() const { return m_selected; }
    QList<QAbstractButton*> buttons() const { return m_buttons; }
    // Taps a segment as the user would.
    void tap(int index);

private:
    QList<QAbstractButton*> m_buttons;
    int m_selected;
    bool m_allowEmpty;
    std::function<void(int)> m_onChange;
};

template <typename T>
ProofSegmentsBase* proofSegments(std::optional<T> selected, QList<ProofOption<T>> options,
                                 std::function<void(std::optional<T>)> onChange, bool readOnly, bool allowEmpty,
                                 QWidget* parent = nullptr)
{
    QList<ProofSegmentsBase::Segment> segments;
    int index = -1;
    for (int i = 0; i < options.size(); ++i) {
        segments.append({options[i].label.value_or(QString()), options[i].tooltip, options[i].icon.value_or(QString())});
        if (selected && options[i].value == *selected)
            index = i;
    }
    return new ProofSegmentsBase(
        segments, index, readOnly, allowEmpty,
        [options, onChange](int chosen) {
            if (!onChange)
                return;
            if (chosen < 0)
                onChange(std::nullopt);
            else
                onChange(options[chosen].value);
        },
        parent);
}

// Label, segments and note, with a help text.
QWidget* proofChoiceFrame(const QString& label, const QString& help, ProofSegmentsBase* segments,
                          const std::optional<QString>& note, QWidget* parent);

template <typename T>
QWidget* proofChoice(const QString& label, const QString& help, std::optional<T> selected,
                     QList<ProofOption<T>> options, std::function<void(std::optional<T>)> onChange, bool readOnly,
                     bool allowEmpty, std::optional<QString> note = std::nullopt, QWidget* parent = nullptr)
{
    return proofChoiceFrame(label, help, proofSegments<T>(selected, options, onChange, readOnly, allowEmpty), note,
                            parent);
}

// A numbered checklist row: number, topic, end button; the segments and the
// result text below (in the tone's colour); the detail below that.
QWidget* proofCheckRowFrame(int number, const QString& topic, const QString& help, ProofSegmentsBase* segments,
                            const QString& result, ProofTone tone, QWidget* detail, QWidget* endButton,
                            QWidget* parent);

template <typename T>
QWidget* proofCheckRow(int number, const QString& topic, const QString& help, std::optional<T> selected,
                       QList<ProofOption<T>> options, std::function<void(std::optional<T>)> onChange,
                       const QString& result, ProofTone tone, bool readOnly, bool allowEmpty,
                       QWidget* detail = nullptr, QWidget* endButton = nullptr, QWidget* parent = nullptr)
{
    return proofCheckRowFrame(number, topic, help,
                              proofSegments<T>(selected, options, onChange, readOnly, allowEmpty), result, tone,
                              detail, endButton, parent);
}

// A tappable chip with a tick box; disabled without onChange.
class ProofToggle : public QWidget {
    Q_OBJECT
public:
    ProofToggle(const QString& label, bool value, std::function<void(bool)> onChange, QWidget* parent = nullptr);
    QAbstractButton* tickBox() const { return m_box; }
    void tap();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    bool m_value;
    std::function<void(bool)> m_onChange;
    QAbstractButton* m_box;
};

// A switch row with the question as its title.
QWidget* proofQuestion(const QString& question, const QString& help, bool value, std::function<void(bool)> onChange,
                       bool readOnly, QWidget* parent = nullptr);

// The drawing surface bound to a controller.
class SignatureCanvas : public QWidget {
    Q_OBJECT
public:
    explicit SignatureCanvas(SignatureController* controller, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    QPointer<SignatureController> m_controller;
};

// A signature block: title, a 150 high white box (stored image, missing
// text or the drawing surface with its hint) and a row with the caption and
// the redraw button.
class ProofSignaturePad : public QWidget {
    Q_OBJECT
public:
    enum class Shows { storedImage, missing, drawing };
    ProofSignaturePad(const QString& title, const QString& help, SignatureController* controller,
                      const QString& storedSignature, std::function<void()> onRemove, bool readOnly,
                      std::optional<QString> caption = std::nullopt, QWidget* parent = nullptr);
    Shows shows() const { return m_shows; }
    QAbstractButton* redrawButton() const { return m_redraw; }
    QAbstractButton* removeButton() const { return m_remove; }
    QLabel* hintLabel() const { return m_hint; }
    QWidget* box() const { return m_box; }

private:
    Shows m_shows;
    QAbstractButton* m_redraw = nullptr;
    QAbstractButton* m_remove = nullptr;
    QLabel* m_hint = nullptr;
    QWidget* m_box;
};

// The bar of actions at the bottom of a form, aligned to the end, wrapping.
class ProofBottomBar : public QWidget {
    Q_OBJECT
public:
    explicit ProofBottomBar(QList<QWidget*> actions, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

// ---- proof document records -------------------------------------------------

struct DocField {
    QString label;
    QString value;
    bool wide = false;
    std::optional<DocTone> tone;
    bool operator==(const DocField&) const = default;
};

struct ProofPdfSection {
    QString title;
    QList<DocField> fields;
    bool operator==(const ProofPdfSection&) const = default;
};

struct ProofPdfCheck {
    QString topic;
    QString result;
    QString remark;
    DocTone tone = DocTone::normal;
    bool operator==(const ProofPdfCheck&) const = default;
};

struct ProofPdfChecklist {
    QString title;
    QList<ProofPdfCheck> checks;
    bool withRemarks = false;
    bool operator==(const ProofPdfChecklist&) const = default;
};

struct DocSigner {
    QString role;
    QString name;
    QString detail;
    std::optional<QByteArray> signature; // PNG
    bool operator==(const DocSigner&) const = default;
};

struct DocColumn {
    QString title;
    double flex = 1;
    std::optional<double> width;
    bool rightAligned = false;
    bool operator==(const DocColumn&) const = default;
};

struct CertificatePdfItem {
    QString text;
    QStringList subPoints;
    bool operator==(const CertificatePdfItem&) const = default;
};

struct LetterPdfFooterColumn {
    QString heading;
    QStringList lines;
    bool operator==(const LetterPdfFooterColumn&) const = default;
};

// One block of a certificate's appendix: kopf keeps a heading with the next
// block, spannt lets a block run over a page break (never grouped).
template <typename Element>
struct CertificateAppendixBlock {
    bool kopf = false;
    bool spannt = false;
    Element content;
};

// The two cache entries of the company signature: reused while younger than
// ten minutes; signatures per tenant id, logos under "branding:" + tenant id.
inline constexpr std::chrono::minutes kSignatureCacheLifetime{10};

template <typename Load>
struct SignaturEintrag {
    Load load; // the pending or finished load
    DateTime started;
    bool isFresh(const DateTime& now) const { return now - started < kSignatureCacheLifetime; }
};

struct LogoEintrag {
    QByteArray logo;
    DateTime loaded;
    QString tenantId;
    bool isFresh(const DateTime& now) const { return now - loaded < kSignatureCacheLifetime; }
    static QString keyFor(const QString& tenantId) { return QStringLiteral("branding:") + tenantId; }
};

} // namespace veyl::compat
