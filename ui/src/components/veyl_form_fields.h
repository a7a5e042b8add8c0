#pragma once

#include <QDate>
#include <QString>
#include <QTime>
#include <QWidget>

#include <functional>
#include <optional>

class QLineEdit;
class QPlainTextEdit;
class QLabel;

namespace veyl {

class VeylInputFrame;
class VeylIconButton;
class VeylIconView;

// Fields never store anything: each reports a change with the parsed value
// (or none) and the owner passes the value back with setValue.

enum class VeylCapitalization { none, words, sentences, characters };

struct VeylTextFieldOptions {
    std::optional<QString> helpText;
    std::optional<QString> error;
    QString prefixIcon;
    QWidget* suffix = nullptr;
    bool readOnly = false;
    bool autofocus = false;
    int maxLines = 1;
    VeylCapitalization capitalization = VeylCapitalization::none;
    std::optional<Qt::InputMethodHints> keyboard;
};

// A text input; reports the trimmed text, none when nothing is left.
class VeylTextField : public QWidget {
    Q_OBJECT
public:
    using Options = VeylTextFieldOptions;

    VeylTextField(const QString& label, const std::optional<QString>& value,
                  std::function<void(std::optional<QString>)> onChanged, Options options = {},
                  QWidget* parent = nullptr);

    // The owner's new value: replaces the text only when it differs from the trimmed text.
    void setValue(const std::optional<QString>& value);
    void setError(const std::optional<QString>& error);
    QString text() const;
    QWidget* editor() const { return m_editor; }
    QLineEdit* lineEdit() const;
    QPlainTextEdit* textEdit() const;
    VeylInputFrame* frame() const { return m_frame; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void edited();
    void setEditorText(const QString& text);
    QWidget* m_editor;
    VeylInputFrame* m_frame;
    std::function<void(std::optional<QString>)> m_onChanged;
    Options m_options;
    bool m_settingText = false;
    bool m_focusedOnce = false;
};

// A number with a decimal comma and a fixed number of decimals.
struct VeylNumberFieldOptions {
    std::optional<QString> unit;
    int decimals = 0;
    std::optional<QString> helpText;
    std::optional<QString> error;
};

class VeylNumberField : public QWidget {
    Q_OBJECT
public:
    using Options = VeylNumberFieldOptions;

    VeylNumberField(const QString& label, std::optional<double> value,
                    std::function<void(std::optional<double>)> onChanged, Options options = {},
                    QWidget* parent = nullptr);

    // Replaces the text only when the typed text means another value.
    void setValue(std::optional<double> value);
    void setError(const std::optional<QString>& error);
    QString text() const;
    QLineEdit* lineEdit() const { return m_edit; }
    QLabel* unitLabel() const { return m_unit; }
    static QString format(std::optional<double> value, int decimals);

private:
    QLineEdit* m_edit;
    QLabel* m_unit = nullptr;
    VeylInputFrame* m_frame;
    std::function<void(std::optional<double>)> m_onChanged;
    Options m_options;
};

// The tappable value line shared by the date, time and hour fields.
class VeylTapField : public QWidget {
    Q_OBJECT
public:
    explicit VeylTapField(QWidget* parent = nullptr);
    void setText(const QString& text);
    void setPlaceholder(const QString& text);
    void setLeadingIcon(const QString& icon);
    QString text() const { return m_text; }
    QString placeholder() const { return m_placeholder; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

signals:
    void tapped();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    QString m_text;
    QString m_placeholder;
    QString m_icon;
    bool m_hover = false;
};

struct VeylDateFieldOptions {
    std::optional<QString> helpText;
    bool readOnly = false;
    bool clearable = true;
    std::optional<QString> clearTooltip;
    QDate firstDate = QDate(1900, 1, 1);
    QDate lastDate = QDate(2100, 12, 31);
};

class VeylDateField : public QWidget {
    Q_OBJECT
public:
    using Options = VeylDateFieldOptions;

    VeylDateField(const QString& label, std::optional<QDate> value,
                  std::function<void(std::optional<QDate>)> onChanged, Options options = {},
                  QWidget* parent = nullptr);
    void setValue(std::optional<QDate> value);
    std::optional<QDate> value() const { return m_value; }
    // German 15.12.2026: the catalogue language's short date with a four-digit year.
    static QString formatDate(QDate date);
    VeylTapField* tapField() const { return m_tap; }
    VeylIconButton* clearButton() const { return m_clear; }
    VeylInputFrame* frame() const { return m_frame; }
    // Opens the date picker unless read-only (what a tap does).
    void openPicker();

private:
    void refresh();
    std::optional<QDate> m_value;
    std::function<void(std::optional<QDate>)> m_onChanged;
    Options m_options;
    VeylTapField* m_tap;
    VeylIconButton* m_clear;
    VeylInputFrame* m_frame;
};

struct VeylTimeFieldOptions {
    std::optional<QString> clearTooltip;
    bool readOnly = false;
};

class VeylTimeField : public QWidget {
    Q_OBJECT
public:
    using Options = VeylTimeFieldOptions;

    VeylTimeField(const QString& label, std::optional<QTime> value,
                  std::function<void(std::optional<QTime>)> onChanged, Options options = {},
                  QWidget* parent = nullptr);
    void setValue(std::optional<QTime> value);
    std::optional<QTime> value() const { return m_value; }
    VeylTapField* tapField() const { return m_tap; }
    VeylIconButton* clearButton() const { return m_clear; }
    VeylIconView* clockIcon() const { return m_clock; }
    void openPicker();

private:
    void refresh();
    std::optional<QTime> m_value;
    std::function<void(std::optional<QTime>)> m_onChanged;
    Options m_options;
    VeylTapField* m_tap;
    VeylIconButton* m_clear;
    VeylIconView* m_clock;
};

// The hour with minute 0 in 24-hour form: 7 → "07:00".
QString veylHourLabel(int hour);

struct VeylHourFieldOptions {
    std::optional<QString> hint;
    std::optional<QString> clearTooltip;
    QString icon = QStringLiteral("schedule");
    bool enabled = true;
};

class VeylHourField : public QWidget {
    Q_OBJECT
public:
    using Options = VeylHourFieldOptions;

    VeylHourField(const QString& label, std::optional<int> hour, std::function<void(std::optional<int>)> onChanged,
                  Options options = {}, QWidget* parent = nullptr);
    void setHour(std::optional<int> hour);
    std::optional<int> hour() const { return m_hour; }
    VeylTapField* tapField() const { return m_tap; }
    VeylIconButton* clearButton() const { return m_clear; }
    VeylIconView* clockIcon() const { return m_clock; }
    void openPicker();

private:
    void refresh();
    QString m_label;
    std::optional<int> m_hour;
    std::function<void(std::optional<int>)> m_onChanged;
    Options m_options;
    VeylTapField* m_tap;
    VeylIconButton* m_clear;
    VeylIconView* m_clock;
};

// The row of the "edit note" symbol and the unsaved-changes text in the warning colour.
class VeylUnsavedMark : public QWidget {
    Q_OBJECT
public:
    explicit VeylUnsavedMark(QWidget* parent = nullptr);
    QLabel* textLabel() const { return m_text; }

private:
    QLabel* m_text;
    VeylIconView* m_icon;
};

} // namespace veyl
