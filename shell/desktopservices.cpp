/*
 * Opens the support mailbox and the web site with the desktop's registered handlers. When no
 * handler is set up, a message gives the address for the user to use by hand. The mail link
 * carries a preset subject and body as query items.
 */
#include "desktopservices.h"

#include "messages.h"

#include <QDesktopServices>
#include <QUrl>
#include <QUrlQuery>

namespace desktop {

void openSupportMail() {
    QUrl mail(QStringLiteral("mailto:") + vendor::kSupportMail);
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("subject"), QStringLiteral("您好！"));
    query.addQueryItem(QStringLiteral("body"), QStringLiteral("请输入您要发信的内容！"));
    mail.setQuery(query);
    // openUrl returns false when no handler takes the link.
    if (!QDesktopServices::openUrl(mail))
        messages::show(QStringLiteral("无法打开邮件程序：本机没有设置收发邮件的程序。\n"
                                      "请直接发信到 %1。")
                           .arg(vendor::kSupportMail));
}

void openWebSite() {
    if (!QDesktopServices::openUrl(QUrl(vendor::kWebSite)))
        messages::show(QStringLiteral("无法打开网页：本机没有设置浏览网页的程序。\n"
                                      "请在浏览器中访问 %1。")
                           .arg(vendor::kWebSite));
}

} // namespace desktop
