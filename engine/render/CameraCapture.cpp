/*
 * Keeps one shared pointer to the capture back end, without owning it; Uninstall clears it only on
 * a match.
 */
#include "engine/render/CameraCapture.h"

namespace engine
{

namespace
{
CameraCapture* g_installed = nullptr;
}

CameraCapture* CameraCapture::Installed()
{
    return g_installed;
}

void CameraCapture::Install(CameraCapture* capture)
{
    g_installed = capture;
}

void CameraCapture::Uninstall(const CameraCapture* capture)
{
    if (g_installed == capture)
        g_installed = nullptr;
}

} // namespace engine
