/*
 * Carries out texture, target, shader and draw calls in OpenGL ES 3 and leaves out state calls
 * that would change nothing. It keeps notes of what the context has set (framebuffer, viewport,
 * program, uniform values, texture units, blend, stencil, scissor), and setters such as
 * BindTexture and SetBlend compare with them before calling GL. The notes hold only while that
 * state changes through this class, so new code that touches noted state must update its note as
 * well. Before DrawIndexed, the target, the program with its uniforms and textures, and the
 * geometry must be in place.
 */
#include "platform/render/gl/GlDevice.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "platform/core/Log.h"

namespace platform {
namespace {

// A value outside the enumeration falls through the switch and gives GL_ONE.
GLenum GlFactor(BlendFactor f) {
    switch (f) {
        case BlendFactor::Zero:
            return GL_ZERO;
        case BlendFactor::One:
            return GL_ONE;
        case BlendFactor::DstColor:
            return GL_DST_COLOR;
        case BlendFactor::SrcColor:
            return GL_SRC_COLOR;
        case BlendFactor::OneMinusDstColor:
            return GL_ONE_MINUS_DST_COLOR;
        case BlendFactor::SrcAlpha:
            return GL_SRC_ALPHA;
        case BlendFactor::OneMinusSrcColor:
            return GL_ONE_MINUS_SRC_COLOR;
        case BlendFactor::DstAlpha:
            return GL_DST_ALPHA;
        case BlendFactor::OneMinusDstAlpha:
            return GL_ONE_MINUS_DST_ALPHA;
        case BlendFactor::SrcAlphaSaturate:
            return GL_SRC_ALPHA_SATURATE;
        case BlendFactor::OneMinusSrcAlpha:
            return GL_ONE_MINUS_SRC_ALPHA;
    }
    return GL_ONE;
}

// Works on the texture bound to the active unit, so the callers run BindForChange first. The
// minifying filter must be set: GL's default one expects mipmaps, and a texture with only level 0
// would count as incomplete and not sample properly.
void ApplySampling(FilterMode filter, TextureWrapMode wrap) {
    const GLint f = filter == FilterMode::Point ? GL_NEAREST : GL_LINEAR;
    const GLint w = wrap == TextureWrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, f);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, f);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, w);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, w);
}

// Returns 0 when the stage does not compile, with GL's message in error if the caller gave one. A
// shader that is returned belongs to the caller, who deletes it.
GLuint CompileStage(GLenum stage, std::string_view source, std::string* error) {
    GLuint s = glCreateShader(stage);
    const char* text = source.data();
    // A string_view need not end in a zero byte, so GL gets the length explicitly.
    const GLint length = static_cast<GLint>(source.size());
    glShaderSource(s, 1, &text, &length);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetShaderInfoLog(s, sizeof(log) - 1, nullptr, log);
        if (error)
            *error = std::string(stage == GL_VERTEX_SHADER ? "vertex: " : "fragment: ") + log;
        glDeleteShader(s);
        return 0;
    }
    return s;
}

RenderDevice::UniformType TypeOf(GLenum t) {
    switch (t) {
        case GL_FLOAT:
            return RenderDevice::UniformType::Float;
        case GL_FLOAT_VEC2:
            return RenderDevice::UniformType::Vec2;
        case GL_FLOAT_VEC3:
            return RenderDevice::UniformType::Vec3;
        case GL_FLOAT_VEC4:
            return RenderDevice::UniformType::Vec4;
        case GL_FLOAT_MAT4:
            return RenderDevice::UniformType::Mat4;
        // Booleans count as integers because glUniform1i sets both.
        case GL_INT:
        case GL_BOOL:
            return RenderDevice::UniformType::Int;
        case GL_SAMPLER_2D:
            return RenderDevice::UniformType::Sampler2D;
        default:
            return RenderDevice::UniformType::Other;
    }
}

}  // namespace

GlDevice::GlDevice(std::string programCacheFolder) : programCache_(std::move(programCacheFolder)) {
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ibo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glEnableVertexAttribArray(2);
    // The attribute numbers 0, 1 and 2 must match the names bound in LinkFromSources. With a
    // stride of 24 bytes, position starts at 0, colour at 12 and the texture coordinate at 16.
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, position)));
    // Normalized: a colour byte of 255 reaches the shader as 1.0.
    glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, color)));
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, uv)));
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_STENCIL_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    // Rows are tightly packed. With GL's default alignment of 4, a one-byte-per-pixel picture 5
    // pixels wide would be read as 8 bytes a row and come out slanted.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // The state the device starts its notes from: a device made before may have left the
    // context with other bindings.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glUseProgram(0);
    // Counting down leaves unit 0 as the active one.
    for (int unit = kUnits - 1; unit >= 0; --unit) {
        glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
        glBindTexture(GL_TEXTURE_2D, 0);
    }
}

GlDevice::~GlDevice() {
    // Deleting the vertex array unbinds it only where it is still bound: a device made after
    // this one on the same context keeps its own bound.
    glDeleteBuffers(1, &vbo_);
    glDeleteBuffers(1, &ibo_);
    glDeleteVertexArrays(1, &vao_);
}

// Texture changes need the texture bound, and this uses whichever unit is active. The binding
// replaces the one a draw may have made there, so it is noted; otherwise BindTexture would take
// the old texture for still bound and skip the call.
void GlDevice::BindForChange(uint32_t texture) {
    glBindTexture(GL_TEXTURE_2D, texture);
    unitTextures_[static_cast<size_t>(activeUnit_)] = texture;
}

// Leaves the new texture bound on the active unit. With null pixels GL reserves the storage but
// leaves its contents undefined.
uint32_t GlDevice::CreateTexture(int width, int height, TextureFormat format, FilterMode filter,
                                 TextureWrapMode wrap, const uint8_t* pixels) {
    GLuint t = 0;
    glGenTextures(1, &t);
    BindForChange(t);
    ApplySampling(filter, wrap);
    // AttachStencil looks the size up here to make a stencil buffer that matches the colour
    // texture.
    textureSizes_[t] = {width, height};
    if (format == TextureFormat::Alpha8) {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, width, height, 0, GL_RED, GL_UNSIGNED_BYTE, pixels);
        // Shaders see coverage as white with alpha, exactly like an RGBA texture would give it.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R, GL_ONE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_G, GL_ONE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, GL_ONE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, GL_RED);
    } else {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     pixels);
    }
    return t;
}

// The pixels are only the changed block, tightly packed, not the whole picture. The block must lie
// inside the storage made by CreateTexture, since glTexSubImage2D cannot enlarge it.
void GlDevice::UpdateTexture(uint32_t texture, TextureFormat format, int x, int y, int width,
                             int height, const uint8_t* pixels) {
    BindForChange(texture);
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, width, height,
                    format == TextureFormat::Alpha8 ? GL_RED : GL_RGBA, GL_UNSIGNED_BYTE, pixels);
}

void GlDevice::SetSampling(uint32_t texture, FilterMode filter, TextureWrapMode wrap) {
    BindForChange(texture);
    ApplySampling(filter, wrap);
}

void GlDevice::DestroyTexture(uint32_t texture) {
    GLuint t = texture;
    glDeleteTextures(1, &t);
    textureSizes_.erase(texture);
    // Deleting unbinds it from every unit; a later texture may get the same name.
    for (uint32_t& bound : unitTextures_) {
        if (bound == texture) bound = 0;
    }
}

// The new framebuffer stays bound, and bound_ says so, but the viewport is left as it was;
// BindFramebuffer sets it for drawing. The colour texture must already have its storage.
uint32_t GlDevice::CreateFramebuffer(uint32_t colorTexture) {
    GLuint fb = 0;
    glGenFramebuffers(1, &fb);
    glBindFramebuffer(GL_FRAMEBUFFER, fb);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colorTexture, 0);
    // The stencil buffer comes with the first draw that uses it (AttachStencil): most targets
    // never see a mask, and a screen-sized stencil buffer costs as much as the colour.
    framebufferColors_[fb] = colorTexture;
    // An incomplete target is only logged; its name is still returned.
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        Log::Error("A render target could not be made complete");
    }
    bound_ = fb;
    return fb;
}

// Works on the framebuffer in bound_ and does nothing for the screen (0) or for a target that
// already has a stencil buffer. It also gives up quietly when the colour texture's size is no
// longer known, as after DestroyTexture.
void GlDevice::AttachStencil() {
    if (bound_ == 0 || stencilBuffers_.contains(bound_)) return;
    const auto color = framebufferColors_.find(bound_);
    if (color == framebufferColors_.end()) return;
    const auto size = textureSizes_.find(color->second);
    if (size == textureSizes_.end()) return;
    GLuint rb = 0;
    glGenRenderbuffers(1, &rb);
    glBindRenderbuffer(GL_RENDERBUFFER, rb);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_STENCIL_INDEX8, size->second.first,
                          size->second.second);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, rb);
    stencilBuffers_[bound_] = rb;
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        Log::Error("A render target's stencil buffer could not be attached");
    }
    // A new buffer holds nothing defined: cleared, it reads as a stencil that was cleared with
    // the target and never written, which is what it was until now.
    glDisable(GL_SCISSOR_TEST);
    // A clear obeys the stencil mask as well as the scissor, so all eight bits are opened. The
    // mask stays at 0xFF afterwards; SetStencil sets the one it needs after this call.
    glStencilMask(0xFF);
    glClearStencil(0);
    glClear(GL_STENCIL_BUFFER_BIT);
    if (scissor_) glEnable(GL_SCISSOR_TEST);
}

void GlDevice::DestroyFramebuffer(uint32_t framebuffer) {
    GLuint fb = framebuffer;
    glDeleteFramebuffers(1, &fb);
    framebufferColors_.erase(framebuffer);
    // GL falls back to framebuffer 0 when the bound one is deleted, and the note follows.
    // Otherwise a new framebuffer given the same name would be taken for already bound.
    if (bound_ == framebuffer) bound_ = 0;
    if (auto it = stencilBuffers_.find(framebuffer); it != stencilBuffers_.end()) {
        GLuint rb = it->second;
        glDeleteRenderbuffers(1, &rb);
        stencilBuffers_.erase(it);
    }
}

// Tries the program cache first and compiles only when that has nothing usable for these sources.
// A freshly linked program is stored for the next time. Returns 0 on failure, with the reason in
// error if one was given.
uint32_t GlDevice::CreateProgram(std::string_view vertexSource, std::string_view fragmentSource,
                                 std::string* error) {
    GLuint p = glCreateProgram();
    if (!programCache_.Load(p, vertexSource, fragmentSource)) {
        if (!LinkFromSources(p, vertexSource, fragmentSource, error)) {
            glDeleteProgram(p);
            return 0;
        }
        programCache_.Store(p, vertexSource, fragmentSource);
    }
    // A name given again starts with the new program's own (zeroed) uniforms.
    if (auto it = uniforms_.find(p); it != uniforms_.end()) it->second.clear();
    return p;
}

// On failure the program object is left to the caller to delete, while the shaders made here are
// deleted on every path.
bool GlDevice::LinkFromSources(uint32_t program, std::string_view vertexSource,
                               std::string_view fragmentSource, std::string* error) {
    GLuint vs = CompileStage(GL_VERTEX_SHADER, vertexSource, error);
    if (!vs) return false;
    GLuint fs = CompileStage(GL_FRAGMENT_SHADER, fragmentSource, error);
    if (!fs) {
        glDeleteShader(vs);
        return false;
    }
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    // Attribute locations take effect at linking, so they must be bound before glLinkProgram. The
    // same goes for the hint below, which asks the driver to keep a binary that can be read back
    // for the cache.
    glBindAttribLocation(program, 0, "in_Position");
    glBindAttribLocation(program, 1, "in_Color");
    glBindAttribLocation(program, 2, "in_TexCoord");
    if (programCache_.Enabled())
        glProgramParameteri(program, GL_PROGRAM_BINARY_RETRIEVABLE_HINT, GL_TRUE);
    glLinkProgram(program);
    // A linked program keeps its own code, so the shaders can go whether or not linking succeeded.
    glDetachShader(program, vs);
    glDetachShader(program, fs);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetProgramInfoLog(program, sizeof(log) - 1, nullptr, log);
        if (error) *error = std::string("link: ") + log;
        return false;
    }
    return true;
}

void GlDevice::DestroyProgram(uint32_t program) {
    // programUniforms_ points into uniforms_, so it must be dropped before the entry is erased.
    // Clearing program_ also makes UseProgram bind again if a later program gets the same name.
    if (program_ == program) {
        program_ = 0;
        programUniforms_ = nullptr;
    }
    uniforms_.erase(program);
    glDeleteProgram(program);
}

std::vector<RenderDevice::Uniform> GlDevice::ActiveUniforms(uint32_t program) {
    std::vector<Uniform> out;
    GLint count = 0;
    glGetProgramiv(program, GL_ACTIVE_UNIFORMS, &count);
    for (GLint i = 0; i < count; ++i) {
        char name[256] = {};
        GLsizei length = 0;
        GLint size = 0;
        GLenum type = 0;
        glGetActiveUniform(program, static_cast<GLuint>(i), sizeof(name) - 1, &length, &size, &type,
                           name);
        Uniform u;
        u.name.assign(name, static_cast<size_t>(length));
        // GL reports an array by its first element: "tints[0]" is listed as "tints". The location
        // is still asked for with the name as GL gave it.
        if (const size_t bracket = u.name.find('['); bracket != std::string::npos) {
            u.name.resize(bracket);
        }
        u.type = TypeOf(type);
        u.location = glGetUniformLocation(program, name);
        out.push_back(std::move(u));
    }
    return out;
}

// The viewport is compared on its own, before the framebuffer, because the same target can be
// drawn to with another viewport.
void GlDevice::BindFramebuffer(uint32_t framebuffer, RectInt viewport) {
    if (!viewportKnown_ || !(viewport == viewport_)) {
        glViewport(viewport.x, viewport.y, viewport.width, viewport.height);
        viewport_ = viewport;
        viewportKnown_ = true;
    }
    if (framebuffer == bound_) return;
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    bound_ = framebuffer;
    if (stencil_.op != StencilState::Op::Off) {
        AttachStencil();
        // The stencil settings apply to the buffer the new target now has.
        const StencilState st = stencil_;
        // Without this reset SetStencil would find the state unchanged and return, leaving the
        // stencil mask that AttachStencil may have set to 0xFF.
        stencil_ = {};
        SetStencil(st);
    }
}

// The stencil byte is split in two: the low seven bits (0x7F) hold the nesting depth of masks, and
// the top bit (0x80) marks sprite masks. Each operation compares and writes only its own part, so
// the two kinds of mask do not disturb each other.
void GlDevice::SetStencil(const StencilState& st) {
    if (st == stencil_) return;
    stencil_ = st;
    const GLboolean c = st.colorWrite ? GL_TRUE : GL_FALSE;
    // Set before the switch, so that the colour setting also holds when the stencil test is off.
    glColorMask(c, c, c, c);
    // Must come before the cases below, since attaching a buffer changes the stencil mask.
    if (st.op != StencilState::Op::Off) AttachStencil();
    switch (st.op) {
        case StencilState::Op::Off:
            glDisable(GL_STENCIL_TEST);
            return;
        case StencilState::Op::Test:
            glStencilFunc(GL_EQUAL, st.ref, 0x7F);
            glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
            glStencilMask(0x7F);
            break;
        // Raises the depth only where the enclosing mask already let pixels through. With ref 2,
        // pixels holding 1 become 2 and pixels holding 0 stay out; a later Test with ref 2 then
        // draws only where both masks overlap.
        case StencilState::Op::Push:
            glStencilFunc(GL_EQUAL, st.ref - 1, 0x7F);
            glStencilOp(GL_KEEP, GL_KEEP, GL_INCR);
            glStencilMask(0x7F);
            break;
        // Undoes a Push of the same shape with the same ref: with ref 2, pixels holding 2 go back
        // to 1.
        case StencilState::Op::Pop:
            glStencilFunc(GL_EQUAL, st.ref, 0x7F);
            glStencilOp(GL_KEEP, GL_KEEP, GL_DECR);
            glStencilMask(0x7F);
            break;
        // Passes everywhere and sets only the top bit, so the depth in the low bits survives.
        case StencilState::Op::SpriteMaskWrite:
            glStencilFunc(GL_ALWAYS, 0x80, 0x80);
            glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
            glStencilMask(0x80);
            break;
        case StencilState::Op::InsideSpriteMask:
            glStencilFunc(GL_EQUAL, 0x80, 0x80);
            glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
            glStencilMask(0);
            break;
        // Passes where the top bit is clear, whatever the depth in the low bits. Like the inside
        // test, it writes nothing to the stencil.
        case StencilState::Op::OutsideSpriteMask:
            glStencilFunc(GL_EQUAL, 0, 0x80);
            glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
            glStencilMask(0);
            break;
    }
    glEnable(GL_STENCIL_TEST);
}

void GlDevice::Clear(const Color& color) {
    SetStencil({});  // all colour channels written, no stencil test
    glClearColor(color.r, color.g, color.b, color.a);
    glClearStencil(0);
    // glClear obeys the write masks, and the last stencil operation may have left some bits
    // closed. It obeys the scissor too, so one that is enabled limits what is cleared.
    glStencilMask(0xFF);
    glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

// Each call overwrites the geometry from the start of both buffers, so draws that need the earlier
// contents must be issued first. Indices count from the first vertex of this upload.
void GlDevice::UploadGeometry(const Vertex* vertices, size_t vertexCount, const uint32_t* indices,
                              size_t indexCount) {
    // The vertex array stays bound from the constructor on, with the index buffer in it; the
    // vertex buffer stays bound as the array buffer.
    const size_t vbytes = vertexCount * sizeof(Vertex);
    const size_t ibytes = indexCount * sizeof(uint32_t);
    if (vbytes > vboCapacity_) {
        // Twice the need is reserved so that slightly larger uploads do not reallocate each time:
        // 100 vertices take 2400 bytes and reserve 4800, enough for 200. The old contents are
        // dropped, which is fine since everything is sent again below.
        vboCapacity_ = vbytes * 2;
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vboCapacity_), nullptr,
                     GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vbytes), vertices);
    if (ibytes > iboCapacity_) {
        iboCapacity_ = ibytes * 2;
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(iboCapacity_), nullptr,
                     GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(ibytes), indices);
}

// Uniform values belong to a program, so the notes they are compared with switch along with it.
// The uniform setters act on the program chosen here.
void GlDevice::UseProgram(uint32_t program) {
    if (program_ != program) {
        glUseProgram(program);
        program_ = program;
        programUniforms_ = &uniforms_[program];
    }
}

// Gives the note of the last value sent to this location of the program in use, or nullptr when
// none is kept, in which case the setters always call GL. The pointer is into a vector that a
// later call may resize, so it must not be held on to.
GlDevice::UniformValue* GlDevice::UniformSlot(int location) {
    // Locations are small numbers given by the driver; anything else is passed on unnoted.
    if (!programUniforms_ || location < 0 || location >= 1024) return nullptr;
    std::vector<UniformValue>& slots = *programUniforms_;
    const auto at = static_cast<size_t>(location);
    if (at >= slots.size()) slots.resize(at + 1);
    return &slots[at];
}

// Sends one value, not an array, and skips it when the program already has the same bits at that
// location. A type without a float count is ignored.
void GlDevice::SetUniformFloats(int location, UniformType type, const float* values) {
    const size_t n = RenderDevice::FloatCount(type);
    if (n == 0) return;
    if (UniformValue* last = UniformSlot(location)) {
        // Compared as bits: a NaN or a negative zero is a value of its own.
        if (last->known && std::memcmp(last->v, values, n * sizeof(float)) == 0) return;
        std::memcpy(last->v, values, n * sizeof(float));
        last->known = true;
    }
    switch (type) {
        case UniformType::Float:
            glUniform1fv(location, 1, values);
            break;
        case UniformType::Vec2:
            glUniform2fv(location, 1, values);
            break;
        case UniformType::Vec3:
            glUniform3fv(location, 1, values);
            break;
        case UniformType::Vec4:
            glUniform4fv(location, 1, values);
            break;
        case UniformType::Mat4:
            glUniformMatrix4fv(location, 1, GL_FALSE, values);
            break;
        default:
            break;
    }
}

// Also serves for samplers, whose value is the texture unit to read from. The integer's bytes
// share the storage used for float values.
void GlDevice::SetUniformInt(int location, int value) {
    if (UniformValue* last = UniformSlot(location)) {
        if (last->known && std::memcmp(last->v, &value, sizeof value) == 0) return;
        std::memcpy(last->v, &value, sizeof value);
        last->known = true;
    }
    glUniform1i(location, value);
}

void GlDevice::BindTexture(int unit, uint32_t texture) {
    const bool noted = unit >= 0 && unit < kUnits;
    // Returning here leaves the active unit as it was, which is harmless because activeUnit_ still
    // names it and BindForChange notes its binding under that unit.
    if (noted && unitTextures_[static_cast<size_t>(unit)] == texture) return;
    if (unit != activeUnit_) {
        glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
        activeUnit_ = unit;
    }
    glBindTexture(GL_TEXTURE_2D, texture);
    if (noted) unitTextures_[static_cast<size_t>(unit)] = texture;
}

// The first call always reaches GL, as nothing is known of the context's blending yet. The whole
// state is noted even when blending is off, so enabling it later with the same factors still
// counts as a change.
void GlDevice::SetBlend(const BlendState& blend) {
    if (blendKnown_ && blend == blend_) return;
    blendKnown_ = true;
    blend_ = blend;
    if (!blend.enabled) {
        glDisable(GL_BLEND);
        return;
    }
    glEnable(GL_BLEND);
    // The same pair of factors applies to colour and alpha.
    glBlendFunc(GlFactor(blend.src), GlFactor(blend.dst));
}

void GlDevice::SetScissor(bool enabled, RectInt rect) {
    if (enabled) {
        // GL rejects a negative size and would keep the previous rectangle. Clamped, an empty
        // intersection of width -3 becomes 0 and nothing is drawn.
        rect.width = std::max(rect.width, 0);
        rect.height = std::max(rect.height, 0);
        if (!scissor_) {
            glEnable(GL_SCISSOR_TEST);
        } else if (rect == scissorRect_) {
            return;
        }
        // Also reached when the test has just been enabled, even with the rectangle noted last.
        glScissor(rect.x, rect.y, rect.width, rect.height);
        scissorRect_ = rect;
    } else if (scissor_) {
        glDisable(GL_SCISSOR_TEST);
    }
    scissor_ = enabled;
}

// firstIndex counts indices, while GL wants a byte offset into the bound index buffer: index 6
// starts at byte 24.
void GlDevice::DrawIndexed(size_t firstIndex, size_t indexCount) {
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indexCount), GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(firstIndex * sizeof(uint32_t)));
}

// Writes four bytes per pixel with no padding between rows, bottom row first, so out must hold
// width * height * 4 bytes. The framebuffer read from stays bound, and the note lets the next
// BindFramebuffer switch back.
void GlDevice::ReadPixels(uint32_t framebuffer, RectInt rect, uint8_t* out) {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    bound_ = framebuffer;
    glReadPixels(rect.x, rect.y, rect.width, rect.height, GL_RGBA, GL_UNSIGNED_BYTE, out);
}

}  // namespace platform
