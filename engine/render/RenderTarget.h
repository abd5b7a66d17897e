#pragma once

#include <glm/glm.hpp>

namespace Engine {

/// A picture buffer the world is drawn into before it reaches the window: linear colour with more than 8 bits per
/// channel (so dark scenes keep their gradations) and depth, optionally with several samples per pixel.
/// Needs the window's context current; destroy it before the window.
class RenderTarget {
public:
    RenderTarget() = default;
    ~RenderTarget();
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    /// Remakes the buffers when the size or the sample count differ. `samples` 0 or 1 makes a single-sample target
    /// whose colour can be sampled; more are capped at what the system offers.
    void Ensure(const glm::ivec2& size, int samples, bool withDepth);
    /// Draws into this target from now on, over its whole area.
    void Bind() const;
    /// Copies (and averages, when multisampled) the colour into a single-sample target of the same size.
    void ResolveInto(const RenderTarget& single) const;
    void BindColor(int unit) const;
    /// Copies the colour into the whole window (averaging samples at the same size, smoothing when scaled); a
    /// multisampled target must be the window's size.
    void CopyToWindow(const glm::ivec2& windowSize) const;
    /// Frees the buffers (kept empty until the next Ensure).
    void Release();

    const glm::ivec2& size() const { return _size; }
    /// Samples per pixel in effect (1 for a single-sample target).
    int samples() const { return _samples; }

private:
    glm::ivec2 _size{0};
    int _samples = 0;
    bool _withDepth = false;
    unsigned int _framebuffer = 0;
    unsigned int _colorTexture = 0;
    unsigned int _colorBuffer = 0;
    unsigned int _depthBuffer = 0;
};

} // namespace Engine
