/*
 * Owns one OpenGL framebuffer with a colour attachment and, on request, a depth attachment, and
 * copies its picture onwards. Ensure does the allocation and decides what holds the colour: a
 * texture that shaders can read for one sample per pixel, or a renderbuffer that has to be copied
 * out for several. Bind, BindColor and the two copies use whatever the last Ensure made, so one
 * must have run since the last Release. A nonzero framebuffer name is the sign that buffers exist.
 */
#include "render/RenderTarget.h"

#include "core/Debug.h"

#include <epoxy/gl.h>
#include <fmt/format.h>

#include <algorithm>

namespace Engine {

RenderTarget::~RenderTarget() {
    Release();
}

void RenderTarget::Release() {
    if (!_framebuffer)
        return;
    glDeleteFramebuffers(1, &_framebuffer);
    // A set has either a colour texture or a colour renderbuffer, and perhaps no depth; the
    // glDelete calls ignore a name of 0, so the unused ones need no check.
    glDeleteTextures(1, &_colorTexture);
    glDeleteRenderbuffers(1, &_colorBuffer);
    glDeleteRenderbuffers(1, &_depthBuffer);
    _framebuffer = _colorTexture = _colorBuffer = _depthBuffer = 0;
}

void RenderTarget::Ensure(const glm::ivec2& size, int samples, bool withDepth) {
    GLint most = 1;
    glGetIntegerv(GL_MAX_SAMPLES, &most);
    // Asking for 8 where the system offers 4 gives 4, and the comparison below uses that 4, so
    // repeating the request each frame does not rebuild the buffers.
    const int wanted = samples > 1 ? std::min(samples, static_cast<int>(most)) : 1;
    const glm::ivec2 clamped = glm::max(size, glm::ivec2(1));
    if (_framebuffer && clamped == _size && wanted == _samples && withDepth == _withDepth)
        return;
    Release();
    _size = clamped;
    _samples = wanted;
    _withDepth = withDepth;
    glGenFramebuffers(1, &_framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
    if (_samples > 1) {
        glGenRenderbuffers(1, &_colorBuffer);
        glBindRenderbuffer(GL_RENDERBUFFER, _colorBuffer);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, _samples, GL_SRGB8_ALPHA8, _size.x, _size.y);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, _colorBuffer);
    } else {
        glGenTextures(1, &_colorTexture);
        glBindTexture(GL_TEXTURE_2D, _colorTexture);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_SRGB8_ALPHA8, _size.x, _size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        // The default minifying filter reads mipmaps; with level 0 alone the texture would be
        // incomplete and could not be sampled.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, _colorTexture, 0);
    }
    if (_withDepth) {
        glGenRenderbuffers(1, &_depthBuffer);
        glBindRenderbuffer(GL_RENDERBUFFER, _depthBuffer);
        // Colour and depth must agree in sample count for the framebuffer to be complete; 0 asks
        // for ordinary single-sample storage, which matches the texture.
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, _samples > 1 ? _samples : 0, GL_DEPTH_COMPONENT24, _size.x,
                                         _size.y);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, _depthBuffer);
    }
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status != GL_FRAMEBUFFER_COMPLETE)
        Debug::LogError(fmt::format("Picture buffer {}×{} with {} samples is incomplete (status 0x{:x})", _size.x,
                                    _size.y, _samples, status));
}

void RenderTarget::Bind() const {
    glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
    glViewport(0, 0, _size.x, _size.y);
}

void RenderTarget::ResolveInto(const RenderTarget& single) const {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, _framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, single._framebuffer);
    glBlitFramebuffer(0, 0, _size.x, _size.y, 0, 0, single._size.x, single._size.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
}

void RenderTarget::CopyToWindow(const glm::ivec2& windowSize) const {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, _framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, _size.x, _size.y, 0, 0, windowSize.x, windowSize.y, GL_COLOR_BUFFER_BIT,
                      _size == windowSize ? GL_NEAREST : GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void RenderTarget::BindColor(int unit) const {
    glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + unit));
    glBindTexture(GL_TEXTURE_2D, _colorTexture);
}

} // namespace Engine
