// SPDX-License-Identifier: GPL-3.0-or-later
// drag_file FILE: drags FILE out as a file manager does (XDND, a URL list). It shows a small
// window titled "drag_file" at the top right of the screen; a press of the left button in it
// starts the drag, which follows the pointer while the button is held and drops where it is
// released. The pointer is driven from outside (xdotool). On standard output, one line each:
// "accepted" once a window under the pointer has taken the drag, then "dropped" or "not dropped"
// when the button is released. The program keeps serving the dropped data until it is ended.
#include <QApplication>
#include <QDrag>
#include <QFileInfo>
#include <QMimeData>
#include <QMouseEvent>
#include <QUrl>
#include <QWidget>

#include <cstdio>

namespace {

void say(const char* line)
{
    std::puts(line);
    std::fflush(stdout);
}

class DragSource : public QWidget {
public:
    explicit DragSource(const QString& path) : m_path(path)
    {
        setWindowTitle(QStringLiteral("drag_file"));
        setGeometry(900, 20, 100, 100);
    }

protected:
    void mousePressEvent(QMouseEvent* event) override
    {
        if (event->button() != Qt::LeftButton || m_dragged)
            return;
        m_dragged = true;
        auto* data = new QMimeData;
        data->setUrls({QUrl::fromLocalFile(m_path)});
        auto* drag = new QDrag(this);
        drag->setMimeData(data);
        QObject::connect(drag, &QDrag::actionChanged, [](Qt::DropAction action) {
            if (action != Qt::IgnoreAction)
                say("accepted");
        });
        const Qt::DropAction done =
            drag->exec(Qt::CopyAction | Qt::MoveAction | Qt::LinkAction, Qt::CopyAction);
        say(done == Qt::IgnoreAction ? "not dropped" : "dropped");
    }

private:
    QString m_path;
    bool m_dragged = false;
};

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fputs("usage: drag_file FILE\n", stderr);
        return 2;
    }
    DragSource source(QFileInfo(QString::fromLocal8Bit(argv[1])).absoluteFilePath());
    source.show();
    return app.exec();
}
