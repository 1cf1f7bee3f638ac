#pragma once

#include <QString>

// Everything the tablet tells a guest in a message box (the order panels, the operator
// call): one short sentence each, in the tablet's language. What went wrong in detail goes to the activity
// log instead.
namespace guestmessage {

inline const QString NotCheckedIn = QStringLiteral("ROOM ANDA TIDAK CHECKIN");
inline QString orderSent(const QString &orderCode)
{
    return QStringLiteral("Pesanan %1 terkirim").arg(orderCode);
}
inline const QString OrderNotSent = QStringLiteral("Pesanan belum terkirim, silakan coba lagi.");
// The answer to COMMIT never came; OK again looks the order up before writing it anew.
inline const QString OrderUnconfirmed = QStringLiteral("Pesanan belum bisa dipastikan, silakan coba lagi.");
inline const QString OrdersFullToday =
    QStringLiteral("Pesanan hari ini sudah penuh, silakan hubungi operator.");
inline const QString ServerBusy = QStringLiteral("Server sedang sibuk, silakan coba lagi.");
inline const QString MenuNotLoaded = QStringLiteral("Menu belum dapat dimuat, silakan coba lagi.");
inline const QString OperatorCallFailed = QStringLiteral("Panggilan operator gagal, silakan coba lagi.");

} // namespace guestmessage
