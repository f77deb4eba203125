#pragma once
// Message boxes of the display classes go through a replaceable notifier, so
// that a caller (or a test) decides how they are shown. The default is a modal
// QMessageBox titled with the product name.
#include <QString>

#include <functional>

inline const QString kProductName = QStringLiteral("Quillon");

enum class NoticeIcon { Information, Warning, Error };

using Notifier = std::function<void(NoticeIcon icon, const QString& text)>;

Notifier messageBoxNotifier();
