#include "ui/shell/tool_icons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QToolButton>

namespace tarvo {

namespace {

void drawArrowHead(QPainter& p, QPointF tip, QPointF dir)
{
    const QPointF n(-dir.y(), dir.x());
    QPolygonF head;
    head << tip << tip - dir * 5 + n * 4 << tip - dir * 5 - n * 4;
    p.setBrush(p.pen().color());
    p.drawPolygon(head);
}

void draw(QPainter& p, ToolIcon which)
{
    const QColor ink(40, 40, 40);
    p.setPen(QPen(ink, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    switch (which) {
    case ToolIcon::Pencil:
        p.setBrush(QColor(240, 200, 60));
        p.drawPolygon(QPolygonF({{6, 22}, {8, 16}, {20, 4}, {24, 8}, {12, 20}}));
        p.drawLine(QPointF(6, 22), QPointF(4, 26));
        break;
    case ToolIcon::Magnifier:
        p.setBrush(QColor(200, 230, 255));
        p.drawEllipse(QPointF(12, 12), 7, 7);
        p.setPen(QPen(ink, 4, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(17, 17), QPointF(25, 25));
        break;
    case ToolIcon::PaintBucket:
        p.setBrush(QColor(180, 180, 180));
        p.drawPolygon(QPolygonF({{6, 12}, {14, 4}, {24, 14}, {16, 22}}));
        p.setBrush(QColor(60, 120, 220));
        p.drawEllipse(QPointF(24, 22), 2.5, 3.5);
        break;
    case ToolIcon::Copy:
        p.setBrush(Qt::white);
        p.drawRect(QRectF(4, 4, 13, 16));
        p.drawRect(QRectF(11, 10, 13, 16));
        break;
    case ToolIcon::Paste:
        p.setBrush(QColor(210, 170, 110));
        p.drawRect(QRectF(5, 5, 18, 21));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(10, 11, 14, 14));
        p.drawRect(QRectF(10, 3, 8, 4));
        break;
    case ToolIcon::Scissors:
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QPointF(8, 21), 4, 4);
        p.drawEllipse(QPointF(20, 21), 4, 4);
        p.drawLine(QPointF(10, 18), QPointF(21, 3));
        p.drawLine(QPointF(18, 18), QPointF(7, 3));
        break;
    case ToolIcon::WasteBin:
        p.setBrush(QColor(200, 200, 200));
        p.drawRect(QRectF(7, 9, 14, 16));
        p.drawLine(QPointF(4, 7), QPointF(24, 7));
        p.drawLine(QPointF(11, 4), QPointF(17, 4));
        p.drawLine(QPointF(11, 12), QPointF(11, 22));
        p.drawLine(QPointF(17, 12), QPointF(17, 22));
        break;
    case ToolIcon::MirrorLeftRight:
        p.drawLine(QPointF(5, 14), QPointF(23, 14));
        drawArrowHead(p, {3, 14}, {-1, 0});
        drawArrowHead(p, {25, 14}, {1, 0});
        break;
    case ToolIcon::MirrorTopBottom: {
        p.setBrush(Qt::NoBrush);
        QPainterPath arc;
        arc.arcMoveTo(QRectF(5, 5, 18, 18), 60);
        arc.arcTo(QRectF(5, 5, 18, 18), 60, 300);
        p.drawPath(arc);
        drawArrowHead(p, arc.currentPosition() + QPointF(2, 1), {0.6, 0.8});
        break;
    }
    case ToolIcon::GridLines:
        p.drawLine(QPointF(10, 4), QPointF(8, 24));
        p.drawLine(QPointF(19, 4), QPointF(17, 24));
        p.drawLine(QPointF(4, 10), QPointF(24, 10));
        p.drawLine(QPointF(4, 18), QPointF(24, 18));
        break;
    case ToolIcon::Exit:
        p.setBrush(QColor(150, 100, 60));
        p.drawRect(QRectF(6, 3, 13, 22));
        p.setPen(QPen(QColor(200, 30, 30), 3, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(14, 14), QPointF(25, 14));
        drawArrowHead(p, {27, 14}, {1, 0});
        break;
    case ToolIcon::Save:
        p.setBrush(QColor(70, 90, 170));
        p.drawRect(QRectF(4, 4, 20, 20));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(8, 4, 12, 7));
        p.drawRect(QRectF(8, 15, 12, 9));
        break;
    case ToolIcon::Open:
        p.setBrush(QColor(240, 200, 90));
        p.drawPolygon(QPolygonF({{3, 8}, {10, 8}, {12, 11}, {24, 11}, {24, 23}, {3, 23}}));
        break;
    }
}

} // namespace

QIcon toolIcon(ToolIcon which)
{
    QPixmap pixmap(28, 28);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    draw(p, which);
    return QIcon(pixmap);
}

QToolButton* toolButton(const QString& name, ToolIcon icon, const QString& tip, QWidget* parent,
                        QRect at)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    b->setIcon(toolIcon(icon));
    b->setIconSize({20, 20});
    b->setGeometry(at);
    b->setToolTip(tip);
    b->setAccessibleName(tip);
    return b;
}

} // namespace tarvo
