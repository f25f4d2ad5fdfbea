#pragma once
// Pictures of what a camera sees, drawn on request outside the frame (a picture to share or save). The back end
// that draws installs itself here while it lives; headless nothing is installed and every request is refused.
#include "engine/render/Renderer2D.h"

namespace engine
{

class Camera;

class CameraCapture
{
public:
    virtual ~CameraCapture() = default;

    // Draws the world through cam (its world objects, not the UI canvases) once into an offscreen picture of
    // width × height pixels covering the camera's whole view; false when it could not.
    virtual bool RenderCamera(const Camera& cam, int width, int height, PixelBuffer& out) = 0;

    // The installed back end, or nullptr.
    static CameraCapture* Installed();
    static void Install(CameraCapture* capture);
    // Removes capture when it is the one installed.
    static void Uninstall(const CameraCapture* capture);
};

} // namespace engine
