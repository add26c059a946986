#pragma once
#include <libical/ical.h>

#include <memory>

namespace exchange {

// libical's objects, each freed by its own call when its owner goes.
struct ComponentFree {
  void operator()(icalcomponent* component) const { icalcomponent_free(component); }
};
struct ParserFree {
  void operator()(icalparser* parser) const { icalparser_free(parser); }
};
struct IteratorFree {
  void operator()(icalrecur_iterator* iterator) const { icalrecur_iterator_free(iterator); }
};
struct BufferFree {
  void operator()(char* buffer) const { icalmemory_free_buffer(buffer); }
};

using Component = std::unique_ptr<icalcomponent, ComponentFree>;
using Parser = std::unique_ptr<icalparser, ParserFree>;
using RecurIterator = std::unique_ptr<icalrecur_iterator, IteratorFree>;
using Buffer = std::unique_ptr<char, BufferFree>;

}  // namespace exchange
