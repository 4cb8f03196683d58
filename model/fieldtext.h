#pragma once

#include <QString>
#include <QStringView>

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <utility>

namespace kalender {

// The text of a short table field: a date, a remind-from, a time, a year, an offset, a kind.
// Up to Capacity UTF-16 units live in the field itself, so that a full table's fields cost no
// allocation of their own and its entries stay small; a longer text (a remind-from may hold 28
// characters) is kept in a QString of its own. Reads as a QStringView; toString() makes a QString.
template <qsizetype N> class BasicFieldText {
public:
    static constexpr qsizetype Capacity = N;
    static_assert(sizeof(QString*) <= sizeof(char16_t) * N, "a long text's address fits");

    BasicFieldText() noexcept = default;
    BasicFieldText(QStringView text) { assign(text); }
    // A long text shares the QString's storage instead of copying it.
    BasicFieldText(const QString& text) {
        if (text.size() <= Capacity)
            assign(QStringView(text));
        else
            makeLong(QString(text));
    }
    BasicFieldText(QString&& text) {
        if (text.size() <= Capacity)
            assign(QStringView(text));
        else
            makeLong(std::move(text));
    }
    template <qsizetype M>
    BasicFieldText(const char16_t (&literal)[M]) : BasicFieldText(QStringView(literal)) {}

    // Makes the text `size` units long, size <= Capacity, and hands out its storage to be
    // written: a text formed in place is never copied. Called again, it keeps what was written
    // and only sets the length.
    QChar* writeInline(qsizetype size) noexcept {
        destroy();
        size_ = static_cast<std::uint8_t>(size);
        return reinterpret_cast<QChar*>(units_);
    }

    // The parts one after the other, made without a QString when they fit.
    static BasicFieldText joined(std::initializer_list<QStringView> parts) {
        qsizetype size = 0;
        for (const QStringView part : parts)
            size += part.size();
        BasicFieldText text;
        if (size > Capacity) {
            QString joined;
            joined.reserve(size);
            for (const QStringView part : parts)
                joined.append(part);
            text.makeLong(std::move(joined));
            return text;
        }
        QChar* out = text.writeInline(size);
        for (const QStringView part : parts) {
            for (const QChar c : part)
                *out++ = c;
        }
        return text;
    }

    BasicFieldText(const BasicFieldText& other) { copyFrom(other); }
    BasicFieldText(BasicFieldText&& other) noexcept {
        std::memcpy(static_cast<void*>(this), &other, sizeof *this);
        other.size_ = 0; // a long text now belongs to this field
    }
    BasicFieldText& operator=(const BasicFieldText& other) {
        if (this != &other) {
            destroy();
            copyFrom(other);
        }
        return *this;
    }
    BasicFieldText& operator=(BasicFieldText&& other) noexcept {
        if (this != &other) {
            destroy();
            std::memcpy(static_cast<void*>(this), &other, sizeof *this);
            other.size_ = 0;
        }
        return *this;
    }
    ~BasicFieldText() { destroy(); }

    QStringView view() const noexcept {
        return isLong() ? QStringView(*longText()) : QStringView(units_, size_);
    }
    operator QStringView() const noexcept { return view(); }
    QString toString() const { return isLong() ? *longText() : view().toString(); }

    qsizetype size() const noexcept { return isLong() ? longText()->size() : size_; }
    bool isEmpty() const noexcept { return size() == 0; }
    QChar operator[](qsizetype i) const noexcept { return view()[i]; }

    friend bool operator==(const BasicFieldText& a, const BasicFieldText& b) noexcept {
        if (!a.isLong() && !b.isLong()) // the usual case, compared in place
            return a.size_ == b.size_ &&
                   std::memcmp(a.units_, b.units_, sizeof(char16_t) * a.size_) == 0;
        return a.view() == b.view();
    }
    friend bool operator==(const BasicFieldText& a, QStringView b) noexcept {
        return a.view() == b;
    }
    friend bool operator==(QStringView a, const BasicFieldText& b) noexcept {
        return a == b.view();
    }
    friend bool operator==(const BasicFieldText& a, const QString& b) noexcept {
        return a.view() == QStringView(b);
    }
    friend bool operator==(const QString& a, const BasicFieldText& b) noexcept {
        return QStringView(a) == b.view();
    }
    friend bool operator!=(const BasicFieldText& a, const BasicFieldText& b) noexcept {
        return !(a == b);
    }
    friend bool operator!=(const BasicFieldText& a, QStringView b) noexcept { return !(a == b); }
    friend bool operator!=(const BasicFieldText& a, const QString& b) noexcept { return !(a == b); }

    // Appended to a text being built, as a QString would be.
    friend QString operator+(QString&& a, const BasicFieldText& b) {
        a.append(b.view());
        return std::move(a);
    }
    friend QString operator+(const QString& a, const BasicFieldText& b) { return QString(a) + b; }

private:
    static constexpr std::uint8_t Long = 0xFF;

    bool isLong() const noexcept { return size_ == Long; }
    // A long text's QString, whose address is kept in the first units' place.
    QString* longText() const noexcept {
        QString* text = nullptr;
        std::memcpy(&text, units_, sizeof text);
        return text;
    }

    // Only on a field without a long text (made or destroyed).
    void assign(QStringView text) {
        if (text.size() > Capacity) {
            makeLong(text.toString());
            return;
        }
        const QChar* from = text.data();
        for (qsizetype i = 0; i < text.size(); ++i)
            units_[i] = from[i].unicode();
        size_ = static_cast<std::uint8_t>(text.size());
    }
    void makeLong(QString&& text) {
        QString* const kept = new QString(std::move(text));
        std::memcpy(units_, &kept, sizeof kept);
        size_ = Long;
    }
    void copyFrom(const BasicFieldText& other) {
        if (other.isLong())
            makeLong(QString(*other.longText()));
        else
            std::memcpy(static_cast<void*>(this), &other, sizeof *this); // a few moves, no call
    }
    void destroy() noexcept {
        if (isLong()) {
            delete longText();
            size_ = 0;
        }
    }

    // Aligned as a pointer: a long text's address lies where the leak checker looks for one.
    alignas(QString*) char16_t units_[Capacity] = {};
    std::uint8_t size_ = 0;
};

// A date or a remind-from: "dd.mm.yyyy" fits.
using FieldText = BasicFieldText<10>;
// A time ("hh:mm"), a year, an offset or a kind.
using ShortFieldText = BasicFieldText<5>;

} // namespace kalender
