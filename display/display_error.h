#pragma once
// The numbered errors of the dot-matrix display: a number, the source (the
// product name) and a description, as the caller of a component expects them.
// A call of the display that can fail returns false and fills the
// DisplayError its caller hands in (the caller may hand in none).
#include <QString>

#include <cstdint>

class DisplayError {
public:
    DisplayError() = default;
    DisplayError(int32_t number, QString description, QString source);

    int32_t number() const { return number_; }
    const QString& source() const { return source_; }
    const QString& description() const { return description_; }

private:
    int32_t number_ = 0;
    QString source_;
    QString description_;
};

// Fills *error, when there is one, with the display's own error under the
// product name; returns false, so a failing call can end with it.
bool failWith(DisplayError* error, int32_t number, const QString& description);

// The component's own error numbers, &H80040001 to &H80040004.
constexpr int32_t kErrContainerNotSet = int32_t(0x80040001u);
constexpr int32_t kErrNotPictureBox = int32_t(0x80040002u);
constexpr int32_t kErrNoFinishedRoutine = int32_t(0x80040003u);
constexpr int32_t kErrMdiParent = int32_t(0x80040004u);
// A failure of the owner's finished routine that carries no number of its
// own (an exception escaping it) is passed on under the run-time number for
// errors a program defines itself.
constexpr int32_t kErrRoutineFailed = 1004;
// Its description when the exception does not describe itself.
inline const QString kUnknownFailure = QStringLiteral("Application-defined or object-defined error");
// Run-time errors a property can raise.
constexpr int32_t kErrOverflow = 6;
constexpr int32_t kErrInvalidPropertyValue = 380;
