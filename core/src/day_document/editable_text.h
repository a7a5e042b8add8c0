#pragma once

#include <QString>

#include <functional>
#include <vector>

namespace veyl::day_document {

// An editable text that an input field binds to: it holds the current text
// and tells its listeners when the text changes. A record that holds free
// texts owns one per text and releases them when it is done
// (`disposeControllers`); a released text refuses further changes.
//
// Copying gives a new text with the same content and no listeners, so two
// records never share one; moving keeps the listeners.
class EditableText {
public:
    EditableText() = default;
    EditableText(QString text) : m_text(std::move(text)) {}
    EditableText(const char* text) : m_text(QString::fromUtf8(text)) {}
    EditableText(const EditableText& other) : m_text(other.m_text) {}
    EditableText(EditableText&& other) noexcept = default;
    EditableText& operator=(const EditableText& other);
    EditableText& operator=(EditableText&& other) noexcept = default;

    const QString& text() const { return m_text; }
    // Sets the text and notifies the listeners, only when it differs.
    void setText(const QString& text);
    void clear() { setText(QString()); }

    // Returns an id for removeListener.
    int addListener(std::function<void()> listener);
    void removeListener(int id);
    qsizetype listenerCount() const { return qsizetype(m_listeners.size()); }

    // Drops the listeners; afterwards setText raises a StateError.
    void dispose();
    bool isDisposed() const { return m_disposed; }

private:
    QString m_text;
    std::vector<std::pair<int, std::function<void()>>> m_listeners;
    int m_nextId = 0;
    bool m_disposed = false;
};

} // namespace veyl::day_document
