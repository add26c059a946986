#pragma once
// The floor's headers bring libical's own: the layers above include these,
// never libical directly.
#include <libical/ical.h>

#include <memory>

// libical's objects, each freed by its own call when its owner goes.
namespace ical {

struct ComponentFree {
  void operator()(icalcomponent* component) const { icalcomponent_free(component); }
};
struct ParserFree {
  void operator()(icalparser* parser) const { icalparser_free(parser); }
};
struct RecurIteratorFree {
  void operator()(icalrecur_iterator* iterator) const { icalrecur_iterator_free(iterator); }
};
struct BufferFree {
  void operator()(char* buffer) const { icalmemory_free_buffer(buffer); }
};

using Component = std::unique_ptr<icalcomponent, ComponentFree>;
using Parser = std::unique_ptr<icalparser, ParserFree>;
using RecurIterator = std::unique_ptr<icalrecur_iterator, RecurIteratorFree>;
using Buffer = std::unique_ptr<char, BufferFree>;

}  // namespace ical
