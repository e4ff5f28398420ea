#include "message_box_sink.h"

#include <QApplication>
#include <QMessageBox>

namespace zellwerk {

void MessageBoxSink::showMessage(const QString& text, MessageIcon icon, const QString& title)
{
    const QMessageBox::Icon shown =
        icon == MessageIcon::Information ? QMessageBox::Information : QMessageBox::Warning;
    QMessageBox box(shown, title, text, QMessageBox::Ok, QApplication::activeWindow());
    box.exec();
}

}  // namespace zellwerk
