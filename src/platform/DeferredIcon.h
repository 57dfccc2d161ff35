#pragma once

#include <QIconEngine>
#include <QPointer>
#include <QStyle>
#include <optional>

// An icon engine standing for one of a style's standard icons, asking the style for it the
// first time it is drawn or measured.
class DeferredIcon : public QIconEngine
{
public:
    DeferredIcon(QStyle* style, QStyle::StandardPixmap pixmap);

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override;
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override;
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override;
    bool isNull() override;
    QString key() const override;
    QIconEngine* clone() const override;

private:
    const QIcon& icon();

    QPointer<QStyle> m_style;
    QStyle::StandardPixmap m_pixmap;
    std::optional<QIcon> m_icon;
};
