#pragma once

#include "platform/PageSurface.h"

#include <QList>
#include <memory>

// Records what is printed: every text with its position, page and font state.
class RecordingPageSurface : public PageSurface
{
public:
    struct Text
    {
        QString text;
        double x = 0;
        double y = 0;
        int page = 0;
        QString family;
        double pointSize = 0;
        QColor color;
        bool bold = false;
        bool underline = false;
    };

    struct Record
    {
        QList<Text> texts;
        int pages = 1;
        bool finished = false; // the surface was destroyed: the job went to the printer
    };

    explicit RecordingPageSurface(std::shared_ptr<Record> record, double lineHeight = 15.0);
    ~RecordingPageSurface() override;

    void setFont(const QString& family, double pointSize) override;
    void setColor(const QColor& color) override { m_color = color; }
    void setBold(bool bold) override { m_bold = bold; }
    void setUnderline(bool underline) override { m_underline = underline; }
    double lineHeight() const override { return m_lineHeight; }
    // Every character is as wide as the characterWidth given (6 points unless told).
    double textWidth(const QString& text) const override { return text.size() * m_characterWidth; }
    void setCharacterWidth(double width) { m_characterWidth = width; }
    void drawText(const QString& text, double x, double y) override;
    void nextPage() override { ++m_record->pages; }

private:
    std::shared_ptr<Record> m_record;
    double m_lineHeight;
    double m_characterWidth = 6.0;
    QString m_family;
    double m_pointSize = 0;
    QColor m_color;
    bool m_bold = false;
    bool m_underline = false;
};
