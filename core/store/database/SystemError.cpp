// errno to Turkish.
#include "SystemError.h"

#include <cerrno>

namespace torvik {

// Turns an errno value into a short Turkish phrase with one switch; the number comes in as an
// argument, so take errno right after the failed call, before another call changes it.
QString systemErrorText(int error) {
    switch (error) {
    case ENOSPC:
        return QStringLiteral("disk dolu");
#ifdef EDQUOT
    // Not every platform defines EDQUOT, hence the guard around this case.
    case EDQUOT:
        return QStringLiteral("disk kotası dolu");
#endif
    case EACCES:
    case EPERM:
        return QStringLiteral("erişim izni yok");
    case EROFS:
        return QStringLiteral("disk salt okunur");
    case EIO:
        return QStringLiteral("disk okuma ya da yazma hatası");
    case ENOENT:
        return QStringLiteral("dosya ya da klasör yok");
    case ENOTDIR:
        return QStringLiteral("yoldaki bir ad klasör değil");
    case EISDIR:
        return QStringLiteral("bu bir klasör, dosya değil");
    case EEXIST:
        return QStringLiteral("aynı adda bir dosya var");
    case ENAMETOOLONG:
        return QStringLiteral("dosya adı çok uzun");
    case EMFILE:
    case ENFILE:
        return QStringLiteral("açık dosya sınırı doldu");
    case ELOOP:
        return QStringLiteral("sembolik bağlantılar bir döngü oluşturuyor");
    case EBUSY:
    case ETXTBSY:
        return QStringLiteral("dosya kullanımda");
    case EXDEV:
        return QStringLiteral("dosyalar ayrı disklerde");
    case ENOMEM:
        return QStringLiteral("bellek yetmedi");
    default:
        // Codes without a phrase keep their number for diagnosis: 9999 gives "sistem hatası (kod
        // 9999)". Zero, errno's value for no error, lands here too.
        return QStringLiteral("sistem hatası (kod %1)").arg(error);
    }
}

} // namespace torvik
