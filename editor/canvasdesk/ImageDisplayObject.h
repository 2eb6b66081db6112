#pragma once

#include <QString>

#include <memory>

#include "Rect.h"

class CVisualFormElement;
class IDiagramEditor;
class QImage;
class QPainter;

// The picture of a visual object (a button, an image, a link): loads an image
// file, draws it stretched into the object's rectangle, or a placeholder that
// asks the user to pick a file.
class CImageDisplayObject
{
public:
    explicit CImageDisplayObject(CVisualFormElement* owner);
    virtual ~CImageDisplayObject();
    CImageDisplayObject(const CImageDisplayObject&) = delete;
    CImageDisplayObject& operator=(const CImageDisplayObject&) = delete;

    // Loads the file (through Qt's image reader, with its allocation limit);
    // with resizeOwner a loaded picture gives the owner its size. True when
    // the picture loaded.
    bool Load(const QString& path, bool resizeOwner);
    // Loads path first when it is not empty and differs from the last path
    // tried (or nothing was tried); the placeholder while nothing is loaded.
    void Draw(QPainter* painter, const CRect& rect, const QString& path);
    bool IsLoaded() const;
    void GetLoadedImageSize(int& width, int& height) const;
    void DrawPlaceholder(QPainter* painter, const CRect& rect);
    // The owner keeps its top-left corner and takes the picture's size, fitted
    // into the canvas when the editor is known.
    void ResizeOwnerToImage();
    // A rectangle that ends outside the canvas is shrunk, keeping its
    // proportions, to end inside it.
    void ClampToCanvas(CRect& rect);

    // The path of the last load tried.
    const QString& GetPath() const { return m_path; }
    // Set by the owner when it learns its editor.
    void SetEditor(IDiagramEditor* editor) { m_editor = editor; }

    static constexpr const char* kPlaceholderText = "Double click here and select the image file";

private:
    std::unique_ptr<QImage> m_image;
    QString m_path;
    IDiagramEditor* m_editor = nullptr;
    CVisualFormElement* m_owner;
    bool m_loaded = false;
};
