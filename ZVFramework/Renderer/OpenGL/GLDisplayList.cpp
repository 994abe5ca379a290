#include "ZVFramework/Renderer/OpenGL/GLDisplayList.h"
#include "ZVFramework/Platform/GL/GLLibrary.h"

#include "ZVFramework/Renderer/OpenGL/GLImage.h"

#include <GL/gl.h>

namespace ZV
{

RCPtr<LGLDisplayList> LGLDisplayList::Create(std::int32_t count)
{
    return count == 0 ? RCPtr<LGLDisplayList>() : MakeRC<LGLDisplayList>(count);
}

LGLDisplayList::~LGLDisplayList()
{
    if (HasNames())
    {
        Platform::GL()->glDeleteLists(static_cast<GLuint>(mFirst), mCount);
        DrainGLErrors();
    }
    mFirst = -1;
}

bool LGLDisplayList::HasNames() const
{
    return mFirst != -1 && Platform::GL()->glIsList(static_cast<GLuint>(mFirst));
}

ZVRESULT LGLDisplayList::Begin(std::int32_t index)
{
    if (mFirst == -1)
    {
        const GLuint first = Platform::GL()->glGenLists(mCount);
        mFirst = first == 0 ? -1 : static_cast<std::int32_t>(first);
    }
    if (!HasNames())
        return E_FAIL;
    Platform::GL()->glNewList(static_cast<GLuint>(mFirst + index), GL_COMPILE);
    DrainGLErrors();
    return S_OK;
}

ZVRESULT LGLDisplayList::End()
{
    if (!HasNames())
        return E_FAIL;
    Platform::GL()->glEndList();
    DrainGLErrors();
    return S_OK;
}

ZVRESULT LGLDisplayList::Call(std::int32_t start, std::int32_t count)
{
    if (mFirst == -1)
        return E_FAIL;
    if (static_cast<std::int64_t>(start) + count > mCount)
        return E_INVALIDARG;
    for (std::int32_t index = start; index < start + count; ++index)
    {
        const GLuint list = static_cast<GLuint>(mFirst + index);
        if (!Platform::GL()->glIsList(list))
            return E_FAIL;
        Platform::GL()->glCallList(list);
        DrainGLErrors();
    }
    return S_OK;
}

} // namespace ZV
