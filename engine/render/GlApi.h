/*
 * Keeps one table of OpenGL function pointers and makes the ordinary gl names call through it. The
 * macro list is the single source of the table's members; the defines at the bottom map each name
 * to its member and are kept by hand, so a new function needs both an entry and a define. The
 * pointers start null, so Load has to succeed before the first gl call. The table is one global
 * object, shared by whatever backends the process makes.
 */
#pragma once
// The OpenGL functions the backend uses, loaded from the context at start-up through
// SDL_GL_GetProcAddress (no link-time dependency on libGL, and the same list serves
// OpenGL ES 3 on phones). Included only by the OpenGL backend's sources; each gl*
// name below expands to the loaded pointer.

#ifdef __EMSCRIPTEN__
// WebGL 2 is OpenGL ES 3.0: its header declares every function type listed below.
#include <GLES3/gl3.h>
#else
#include <GL/glcorearb.h>
#endif

#include <string>

// Each entry is a function pointer type and the name without its gl prefix; whoever expands the
// list passes in a macro X that says what to make of the pair. The trailing backslashes join the
// list into one line, so a // comment between entries would swallow those after it, and the last
// entry has no backslash.
#define STUNTCAR_GL_FUNCTIONS(X)                                              \
    X(PFNGLGETSTRINGPROC, GetString)                                          \
    X(PFNGLGETINTEGERVPROC, GetIntegerv)                                      \
    X(PFNGLGETERRORPROC, GetError)                                            \
    X(PFNGLENABLEPROC, Enable)                                                \
    X(PFNGLDISABLEPROC, Disable)                                              \
    X(PFNGLVIEWPORTPROC, Viewport)                                            \
    X(PFNGLSCISSORPROC, Scissor)                                              \
    X(PFNGLCLEARCOLORPROC, ClearColor)                                        \
    X(PFNGLCLEARPROC, Clear)                                                  \
    X(PFNGLBLENDFUNCSEPARATEPROC, BlendFuncSeparate)                          \
    X(PFNGLDEPTHMASKPROC, DepthMask)                                          \
    X(PFNGLDEPTHFUNCPROC, DepthFunc)                                          \
    X(PFNGLCOLORMASKPROC, ColorMask)                                          \
    X(PFNGLSTENCILFUNCPROC, StencilFunc)                                      \
    X(PFNGLSTENCILOPPROC, StencilOp)                                          \
    X(PFNGLSTENCILMASKPROC, StencilMask)                                      \
    X(PFNGLCLEARSTENCILPROC, ClearStencil)                                    \
    X(PFNGLCULLFACEPROC, CullFace)                                            \
    X(PFNGLFRONTFACEPROC, FrontFace)                                          \
    X(PFNGLPOLYGONOFFSETPROC, PolygonOffset)                                  \
    X(PFNGLPIXELSTOREIPROC, PixelStorei)                                      \
    X(PFNGLREADPIXELSPROC, ReadPixels)                                        \
    X(PFNGLFINISHPROC, Finish)                                                \
    X(PFNGLGENTEXTURESPROC, GenTextures)                                      \
    X(PFNGLDELETETEXTURESPROC, DeleteTextures)                                \
    X(PFNGLBINDTEXTUREPROC, BindTexture)                                      \
    X(PFNGLTEXIMAGE2DPROC, TexImage2D)                                        \
    X(PFNGLTEXPARAMETERIPROC, TexParameteri)                                  \
    X(PFNGLGENERATEMIPMAPPROC, GenerateMipmap)                                \
    X(PFNGLACTIVETEXTUREPROC, ActiveTexture)                                  \
    X(PFNGLGENBUFFERSPROC, GenBuffers)                                        \
    X(PFNGLDELETEBUFFERSPROC, DeleteBuffers)                                  \
    X(PFNGLBINDBUFFERPROC, BindBuffer)                                        \
    X(PFNGLBUFFERDATAPROC, BufferData)                                        \
    X(PFNGLBUFFERSUBDATAPROC, BufferSubData)                                  \
    X(PFNGLGENVERTEXARRAYSPROC, GenVertexArrays)                              \
    X(PFNGLDELETEVERTEXARRAYSPROC, DeleteVertexArrays)                        \
    X(PFNGLBINDVERTEXARRAYPROC, BindVertexArray)                              \
    X(PFNGLENABLEVERTEXATTRIBARRAYPROC, EnableVertexAttribArray)              \
    X(PFNGLDISABLEVERTEXATTRIBARRAYPROC, DisableVertexAttribArray)            \
    X(PFNGLVERTEXATTRIBPOINTERPROC, VertexAttribPointer)                      \
    X(PFNGLVERTEXATTRIBDIVISORPROC, VertexAttribDivisor)                      \
    X(PFNGLVERTEXATTRIB4FPROC, VertexAttrib4f)                                \
    X(PFNGLVERTEXATTRIB3FPROC, VertexAttrib3f)                                \
    X(PFNGLVERTEXATTRIB2FPROC, VertexAttrib2f)                                \
    X(PFNGLDRAWARRAYSPROC, DrawArrays)                                        \
    X(PFNGLDRAWELEMENTSPROC, DrawElements)                                    \
    X(PFNGLDRAWARRAYSINSTANCEDPROC, DrawArraysInstanced)                      \
    X(PFNGLDRAWELEMENTSINSTANCEDPROC, DrawElementsInstanced)                  \
    X(PFNGLCREATESHADERPROC, CreateShader)                                    \
    X(PFNGLSHADERSOURCEPROC, ShaderSource)                                    \
    X(PFNGLCOMPILESHADERPROC, CompileShader)                                  \
    X(PFNGLGETSHADERIVPROC, GetShaderiv)                                      \
    X(PFNGLGETSHADERINFOLOGPROC, GetShaderInfoLog)                            \
    X(PFNGLDELETESHADERPROC, DeleteShader)                                    \
    X(PFNGLCREATEPROGRAMPROC, CreateProgram)                                  \
    X(PFNGLATTACHSHADERPROC, AttachShader)                                    \
    X(PFNGLBINDATTRIBLOCATIONPROC, BindAttribLocation)                        \
    X(PFNGLLINKPROGRAMPROC, LinkProgram)                                      \
    X(PFNGLGETPROGRAMIVPROC, GetProgramiv)                                    \
    X(PFNGLGETPROGRAMINFOLOGPROC, GetProgramInfoLog)                          \
    X(PFNGLDELETEPROGRAMPROC, DeleteProgram)                                  \
    X(PFNGLUSEPROGRAMPROC, UseProgram)                                        \
    X(PFNGLGETUNIFORMLOCATIONPROC, GetUniformLocation)                        \
    X(PFNGLUNIFORM1IPROC, Uniform1i)                                          \
    X(PFNGLUNIFORM1FPROC, Uniform1f)                                          \
    X(PFNGLUNIFORM2FPROC, Uniform2f)                                          \
    X(PFNGLUNIFORM3FPROC, Uniform3f)                                          \
    X(PFNGLUNIFORM4FPROC, Uniform4f)                                          \
    X(PFNGLUNIFORM4FVPROC, Uniform4fv)                                        \
    X(PFNGLUNIFORMMATRIX4FVPROC, UniformMatrix4fv)                            \
    X(PFNGLGENFRAMEBUFFERSPROC, GenFramebuffers)                              \
    X(PFNGLDELETEFRAMEBUFFERSPROC, DeleteFramebuffers)                        \
    X(PFNGLBINDFRAMEBUFFERPROC, BindFramebuffer)                              \
    X(PFNGLFRAMEBUFFERTEXTURE2DPROC, FramebufferTexture2D)                    \
    X(PFNGLFRAMEBUFFERRENDERBUFFERPROC, FramebufferRenderbuffer)              \
    X(PFNGLCHECKFRAMEBUFFERSTATUSPROC, CheckFramebufferStatus)                \
    X(PFNGLGENRENDERBUFFERSPROC, GenRenderbuffers)                            \
    X(PFNGLDELETERENDERBUFFERSPROC, DeleteRenderbuffers)                      \
    X(PFNGLBINDRENDERBUFFERPROC, BindRenderbuffer)                            \
    X(PFNGLRENDERBUFFERSTORAGEPROC, RenderbufferStorage)                      \
    X(PFNGLBLITFRAMEBUFFERPROC, BlitFramebuffer)                              \
    X(PFNGLDRAWBUFFERSPROC, DrawBuffers)                                      \
    X(PFNGLREADBUFFERPROC, ReadBuffer)

namespace engine::gl {

// One member per list entry: X(PFNGLENABLEPROC, Enable) becomes PFNGLENABLEPROC Enable = nullptr.
// Calling through a member that is still null is undefined behaviour, usually a crash.
struct Api {
#define STUNTCAR_GL_MEMBER(type, name) type name = nullptr;
    STUNTCAR_GL_FUNCTIONS(STUNTCAR_GL_MEMBER)
#undef STUNTCAR_GL_MEMBER
};

// Only declared here; one source file has to define it, and each gl name below reads it at the
// moment of the call.
extern Api api;

// Loads every function; false and the missing names in `error` when some are absent.
bool Load(void* (*getProcAddress)(const char*, void*), void* user, std::string& error);

}  // namespace engine::gl

// Plain text replacement: glEnable(GL_BLEND) becomes engine::gl::api.Enable(GL_BLEND). Macros
// ignore namespaces, so a header that declares real gl functions has to be included before this
// one, or its declarations get rewritten too.
#define glGetString engine::gl::api.GetString
#define glGetIntegerv engine::gl::api.GetIntegerv
// An error stays recorded until this reads it, so one check can cover many calls before it but
// cannot tell which of them failed.
#define glGetError engine::gl::api.GetError
// Blending, depth test and face culling are cached by the backend's GlState; switching them
// directly leaves that cache out of date. The scissor test, stencil test and polygon offset are
// not cached and are switched directly.
#define glEnable engine::gl::api.Enable
#define glDisable engine::gl::api.Disable
// Maps clip space to pixels but does not limit glClear; the scissor rectangle does that.
#define glViewport engine::gl::api.Viewport
// Measured from the bottom-left corner, so a rectangle given from the top needs its y flipped.
#define glScissor engine::gl::api.Scissor
#define glClearColor engine::gl::api.ClearColor
// Obeys the colour, depth and stencil write masks as well as the scissor test: with depth writes
// off, the depth buffer keeps its old content.
#define glClear engine::gl::api.Clear
#define glBlendFuncSeparate engine::gl::api.BlendFuncSeparate
#define glDepthMask engine::gl::api.DepthMask
// GlState does not track this one. The backend's resting value is GL_LEQUAL, so code that sets
// another has to put it back.
#define glDepthFunc engine::gl::api.DepthFunc
#define glColorMask engine::gl::api.ColorMask
#define glStencilFunc engine::gl::api.StencilFunc
#define glStencilOp engine::gl::api.StencilOp
#define glStencilMask engine::gl::api.StencilMask
#define glClearStencil engine::gl::api.ClearStencil
#define glCullFace engine::gl::api.CullFace
#define glFrontFace engine::gl::api.FrontFace
#define glPolygonOffset engine::gl::api.PolygonOffset
#define glPixelStorei engine::gl::api.PixelStorei
#define glReadPixels engine::gl::api.ReadPixels
#define glFinish engine::gl::api.Finish
#define glGenTextures engine::gl::api.GenTextures
#define glDeleteTextures engine::gl::api.DeleteTextures
#define glBindTexture engine::gl::api.BindTexture
// A null data pointer allocates the storage and leaves its content undefined, which suits a
// texture that is about to be rendered to.
#define glTexImage2D engine::gl::api.TexImage2D
#define glTexParameteri engine::gl::api.TexParameteri
#define glGenerateMipmap engine::gl::api.GenerateMipmap
#define glActiveTexture engine::gl::api.ActiveTexture
#define glGenBuffers engine::gl::api.GenBuffers
#define glDeleteBuffers engine::gl::api.DeleteBuffers
#define glBindBuffer engine::gl::api.BindBuffer
// Replaces the buffer's whole storage. The buffer keeps its name, so vertex arrays that point at
// it stay valid after a new upload.
#define glBufferData engine::gl::api.BufferData
#define glBufferSubData engine::gl::api.BufferSubData
#define glGenVertexArrays engine::gl::api.GenVertexArrays
#define glDeleteVertexArrays engine::gl::api.DeleteVertexArrays
#define glBindVertexArray engine::gl::api.BindVertexArray
#define glEnableVertexAttribArray engine::gl::api.EnableVertexAttribArray
#define glDisableVertexAttribArray engine::gl::api.DisableVertexAttribArray
// Records the buffer bound to GL_ARRAY_BUFFER at the time of the call in the bound vertex array,
// so both have to be bound first. The last argument is then a byte offset, not an address.
#define glVertexAttribPointer engine::gl::api.VertexAttribPointer
// Divisor 0 steps the attribute once per vertex, 1 once per instance.
#define glVertexAttribDivisor engine::gl::api.VertexAttribDivisor
#define glVertexAttrib4f engine::gl::api.VertexAttrib4f
#define glVertexAttrib3f engine::gl::api.VertexAttrib3f
#define glVertexAttrib2f engine::gl::api.VertexAttrib2f
#define glDrawArrays engine::gl::api.DrawArrays
#define glDrawElements engine::gl::api.DrawElements
#define glDrawArraysInstanced engine::gl::api.DrawArraysInstanced
// The indices argument is a byte offset into the vertex array's index buffer: with 32-bit indices,
// starting at index 36 means 144.
#define glDrawElementsInstanced engine::gl::api.DrawElementsInstanced
#define glCreateShader engine::gl::api.CreateShader
#define glShaderSource engine::gl::api.ShaderSource
#define glCompileShader engine::gl::api.CompileShader
#define glGetShaderiv engine::gl::api.GetShaderiv
#define glGetShaderInfoLog engine::gl::api.GetShaderInfoLog
#define glDeleteShader engine::gl::api.DeleteShader
#define glCreateProgram engine::gl::api.CreateProgram
#define glAttachShader engine::gl::api.AttachShader
// Takes effect at the next glLinkProgram, so it has to come before linking.
#define glBindAttribLocation engine::gl::api.BindAttribLocation
#define glLinkProgram engine::gl::api.LinkProgram
#define glGetProgramiv engine::gl::api.GetProgramiv
#define glGetProgramInfoLog engine::gl::api.GetProgramInfoLog
#define glDeleteProgram engine::gl::api.DeleteProgram
#define glUseProgram engine::gl::api.UseProgram
// Gives -1 for a name the linked program does not use; the uniform setters ignore that location
// without an error.
#define glGetUniformLocation engine::gl::api.GetUniformLocation
// The glUniform calls write to the program in use, and the values stay with that program until
// changed, even while other programs draw.
#define glUniform1i engine::gl::api.Uniform1i
#define glUniform1f engine::gl::api.Uniform1f
#define glUniform2f engine::gl::api.Uniform2f
#define glUniform3f engine::gl::api.Uniform3f
#define glUniform4f engine::gl::api.Uniform4f
#define glUniform4fv engine::gl::api.Uniform4fv
#define glUniformMatrix4fv engine::gl::api.UniformMatrix4fv
#define glGenFramebuffers engine::gl::api.GenFramebuffers
#define glDeleteFramebuffers engine::gl::api.DeleteFramebuffers
// GL_FRAMEBUFFER binds for both drawing and reading; GL_READ_FRAMEBUFFER moves only the side that
// glReadPixels and glBlitFramebuffer read from. 0 is the window's own framebuffer.
#define glBindFramebuffer engine::gl::api.BindFramebuffer
#define glFramebufferTexture2D engine::gl::api.FramebufferTexture2D
#define glFramebufferRenderbuffer engine::gl::api.FramebufferRenderbuffer
#define glCheckFramebufferStatus engine::gl::api.CheckFramebufferStatus
#define glGenRenderbuffers engine::gl::api.GenRenderbuffers
#define glDeleteRenderbuffers engine::gl::api.DeleteRenderbuffers
#define glBindRenderbuffer engine::gl::api.BindRenderbuffer
#define glRenderbufferStorage engine::gl::api.RenderbufferStorage
#define glBlitFramebuffer engine::gl::api.BlitFramebuffer
// A framebuffer with depth alone passes GL_NONE here and to glReadBuffer, since it has no colour
// attachment to name.
#define glDrawBuffers engine::gl::api.DrawBuffers
#define glReadBuffer engine::gl::api.ReadBuffer
