#pragma once

#include <QImage>
#include <QWidget>

namespace ui {

// An image control: shows a picture stretched to its box. It either shows a picture of its
// own (a copy) or follows a live surface that another window keeps drawing on. A screen reader
// meets it as a picture, with the name and description it is given.
class PictureBox : public QWidget
{
    Q_OBJECT
public:
    explicit PictureBox(QWidget* parent = nullptr);

    void SetPicture(const QImage& picture); // takes a copy
    void FollowSurface(const QImage* surface);
    const QImage& Picture() const { return m_surface ? *m_surface : m_picture; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage m_picture;
    const QImage* m_surface = nullptr;
};

// The names and descriptions a screen reader gives the program's two pictures, wherever they
// are shown.
void NameAsPartSketch(PictureBox& box);
void NameAsCutterProfile(PictureBox& box);

} // namespace ui
