/*
 * Declares the GL entry points from two lists, so that a function is named once and its
 * declaration, definition and loading follow from that entry. Here the lists expand to extern
 * pointers; GlApi.cpp expands them again to define the pointers and to fill them in LoadFunctions.
 * The pointers are null until LoadFunctions has run with a GL context current, so no GL call may
 * come before it. A miss in the required list makes it return false, while a miss in the optional
 * list leaves a null pointer that the caller has to test, as GlProgramCache does.
 */
#pragma once
// The GL functions the backend uses, loaded through SDL_GL_GetProcAddress: only functions that exist
// both in desktop GL 3.3 core and in OpenGL ES 3.0, so the same backend runs on phones and the web.
// Types and constants come from Khronos' glcorearb.h; no prototypes are declared, the names below
// are function pointers in engine::gl.
#include <GL/glcorearb.h>

// X stands for a macro that takes a pointer type and a function name and is applied once per
// entry. With MM_GL_DECLARE, X(PFNGLCLEARPROC, glClear) becomes extern PFNGLCLEARPROC glClear; and
// with MM_GL_DEFINE it becomes PFNGLCLEARPROC glClear = nullptr; in GlApi.cpp. The name is also
// turned into the string given to SDL_GL_GetProcAddress, so it must be spelled as GL spells it,
// and the type must belong to that function, since the loader casts without a check. Every line
// but the last needs its trailing backslash, or the list would end there.
#define MM_GL_FUNCTIONS(X)                                         \
    X(PFNGLGETERRORPROC, glGetError)                               \
    X(PFNGLGETSTRINGPROC, glGetString)                             \
    X(PFNGLGETINTEGERVPROC, glGetIntegerv)                         \
    X(PFNGLENABLEPROC, glEnable)                                   \
    X(PFNGLDISABLEPROC, glDisable)                                 \
    X(PFNGLVIEWPORTPROC, glViewport)                               \
    X(PFNGLSCISSORPROC, glScissor)                                 \
    X(PFNGLCLEARPROC, glClear)                                     \
    X(PFNGLCLEARCOLORPROC, glClearColor)                           \
    X(PFNGLDEPTHMASKPROC, glDepthMask)                             \
    X(PFNGLDEPTHFUNCPROC, glDepthFunc)                             \
    X(PFNGLCOLORMASKPROC, glColorMask)                             \
    X(PFNGLBLENDFUNCSEPARATEPROC, glBlendFuncSeparate)             \
    X(PFNGLCULLFACEPROC, glCullFace)                               \
    X(PFNGLFRONTFACEPROC, glFrontFace)                             \
    X(PFNGLPOLYGONOFFSETPROC, glPolygonOffset)                     \
    X(PFNGLPIXELSTOREIPROC, glPixelStorei)                         \
    X(PFNGLREADPIXELSPROC, glReadPixels)                           \
    X(PFNGLFINISHPROC, glFinish)                                   \
    X(PFNGLGENTEXTURESPROC, glGenTextures)                         \
    X(PFNGLDELETETEXTURESPROC, glDeleteTextures)                   \
    X(PFNGLBINDTEXTUREPROC, glBindTexture)                         \
    X(PFNGLTEXIMAGE2DPROC, glTexImage2D)                           \
    X(PFNGLTEXPARAMETERIPROC, glTexParameteri)                     \
    X(PFNGLACTIVETEXTUREPROC, glActiveTexture)                     \
    X(PFNGLGENBUFFERSPROC, glGenBuffers)                           \
    X(PFNGLDELETEBUFFERSPROC, glDeleteBuffers)                     \
    X(PFNGLBINDBUFFERPROC, glBindBuffer)                           \
    X(PFNGLBUFFERDATAPROC, glBufferData)                           \
    X(PFNGLGENVERTEXARRAYSPROC, glGenVertexArrays)                 \
    X(PFNGLDELETEVERTEXARRAYSPROC, glDeleteVertexArrays)           \
    X(PFNGLBINDVERTEXARRAYPROC, glBindVertexArray)                 \
    X(PFNGLENABLEVERTEXATTRIBARRAYPROC, glEnableVertexAttribArray) \
    X(PFNGLVERTEXATTRIBPOINTERPROC, glVertexAttribPointer)         \
    X(PFNGLVERTEXATTRIB4FPROC, glVertexAttrib4f)                   \
    X(PFNGLDRAWELEMENTSPROC, glDrawElements)                       \
    X(PFNGLCREATESHADERPROC, glCreateShader)                       \
    X(PFNGLSHADERSOURCEPROC, glShaderSource)                       \
    X(PFNGLCOMPILESHADERPROC, glCompileShader)                     \
    X(PFNGLGETSHADERIVPROC, glGetShaderiv)                         \
    X(PFNGLGETSHADERINFOLOGPROC, glGetShaderInfoLog)               \
    X(PFNGLDELETESHADERPROC, glDeleteShader)                       \
    X(PFNGLCREATEPROGRAMPROC, glCreateProgram)                     \
    X(PFNGLATTACHSHADERPROC, glAttachShader)                       \
    X(PFNGLLINKPROGRAMPROC, glLinkProgram)                         \
    X(PFNGLGETPROGRAMIVPROC, glGetProgramiv)                       \
    X(PFNGLGETPROGRAMINFOLOGPROC, glGetProgramInfoLog)             \
    X(PFNGLDELETEPROGRAMPROC, glDeleteProgram)                     \
    X(PFNGLUSEPROGRAMPROC, glUseProgram)                           \
    X(PFNGLGETUNIFORMLOCATIONPROC, glGetUniformLocation)           \
    X(PFNGLUNIFORM1IPROC, glUniform1i)                             \
    X(PFNGLUNIFORM1FPROC, glUniform1f)                             \
    X(PFNGLUNIFORM2FPROC, glUniform2f)                             \
    X(PFNGLUNIFORM3FPROC, glUniform3f)                             \
    X(PFNGLUNIFORM4FPROC, glUniform4f)                             \
    X(PFNGLUNIFORMMATRIX3FVPROC, glUniformMatrix3fv)               \
    X(PFNGLUNIFORMMATRIX4FVPROC, glUniformMatrix4fv)               \
    X(PFNGLGENFRAMEBUFFERSPROC, glGenFramebuffers)                 \
    X(PFNGLDELETEFRAMEBUFFERSPROC, glDeleteFramebuffers)           \
    X(PFNGLBINDFRAMEBUFFERPROC, glBindFramebuffer)                 \
    X(PFNGLFRAMEBUFFERTEXTURE2DPROC, glFramebufferTexture2D)       \
    X(PFNGLFRAMEBUFFERRENDERBUFFERPROC, glFramebufferRenderbuffer) \
    X(PFNGLCHECKFRAMEBUFFERSTATUSPROC, glCheckFramebufferStatus)   \
    X(PFNGLGENRENDERBUFFERSPROC, glGenRenderbuffers)               \
    X(PFNGLDELETERENDERBUFFERSPROC, glDeleteRenderbuffers)         \
    X(PFNGLBINDRENDERBUFFERPROC, glBindRenderbuffer)               \
    X(PFNGLRENDERBUFFERSTORAGEPROC, glRenderbufferStorage)         \
    X(PFNGLDRAWBUFFERSPROC, glDrawBuffers)                         \
    X(PFNGLREADBUFFERPROC, glReadBuffer)

// Loaded when the driver has them (program binaries: core in OpenGL ES 3.0 and 4.1); null otherwise.
#define MM_GL_OPTIONAL_FUNCTIONS(X)                  \
    X(PFNGLGETPROGRAMBINARYPROC, glGetProgramBinary) \
    X(PFNGLPROGRAMBINARYPROC, glProgramBinary)       \
    X(PFNGLPROGRAMPARAMETERIPROC, glProgramParameteri)

namespace engine::gl {

// The semicolon is part of the macro because the lists put nothing between their entries. The
// macro is undefined right after use, so its name does not leak into the files that include this
// header.
#define MM_GL_DECLARE(type, name) extern type name;
// The pointers live in engine::gl, so code in engine that says using namespace gl, such as the
// renderer, calls them as if they were ordinary GL functions.
MM_GL_FUNCTIONS(MM_GL_DECLARE)
MM_GL_OPTIONAL_FUNCTIONS(MM_GL_DECLARE)
#undef MM_GL_DECLARE

/// Loads every function above from the current context; false (and an error line naming the first
/// missing one) when the context lacks one of the required ones.
bool LoadFunctions();

}  // namespace engine::gl
