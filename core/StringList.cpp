#include "StringList.h"

#include "Errors.h"

namespace core {

void StringList::checkIndex(int index) const
{
    if (index < 0 || index >= count())
        throw ListIndexError(index);
}

std::string StringList::get(int index) const
{
    checkIndex(index);
    return at(index);
}

void StringList::put(int index, const std::string& text)
{
    checkIndex(index);
    replace(index, text);
}

} // namespace core
