/*
 * Builds the request bodies as complete XML documents, returned as bytes. Each public builder
 * hands Document a root name and a callback for the content. Document opens the root with both
 * namespaces, runs the callback and closes what it opened, while Props writes the property lists
 * that most bodies share. Nothing is kept between calls, so the builders can be used in any order.
 */
#include "sync/dav_xml.h"

#include <QXmlStreamWriter>
#include <functional>

namespace calsync {
namespace {

const QString kDav = QStringLiteral("DAV:");
const QString kCalDav = QStringLiteral("urn:ietf:params:xml:ns:caldav");

// Runs inside exactly once, before it returns, so callbacks may capture the caller's arguments by
// reference. The callback must close each element it starts, because the end written here is meant
// for the root.
QByteArray Document(const QString& ns, const QString& root,
                    const std::function<void(QXmlStreamWriter&)>& inside) {
  QByteArray body;
  QXmlStreamWriter xml(&body);
  xml.writeStartDocument();
  // A namespace written before a start element is declared on that element, here the root.
  // Everything inside can then use the prefixes d and c; undeclared namespaces would get prefixes
  // generated by the writer.
  xml.writeNamespace(kDav, QStringLiteral("d"));
  xml.writeNamespace(kCalDav, QStringLiteral("c"));
  xml.writeStartElement(ns, root);
  inside(xml);
  xml.writeEndElement();
  xml.writeEndDocument();
  return body;
}

void Props(QXmlStreamWriter& xml, const QList<QPair<QString, QString>>& props) {
  xml.writeStartElement(kDav, QStringLiteral("prop"));
  // Only the names go out, as empty elements: the request asks for the properties and the values
  // come in the answer.
  for (const auto& [ns, name] : props) xml.writeEmptyElement(ns, name);
  xml.writeEndElement();
}

QByteArray Propfind(const QList<QPair<QString, QString>>& props) {
  return Document(kDav, QStringLiteral("propfind"), [&](QXmlStreamWriter& xml) { Props(xml, props); });
}

}  // namespace

QByteArray PrincipalPropfind() {
  return Propfind({{kDav, QStringLiteral("current-user-principal")},
                   {kCalDav, QStringLiteral("calendar-home-set")},
                   {kDav, QStringLiteral("resourcetype")}});
}

QByteArray CalendarsPropfind() {
  return Propfind({{kDav, QStringLiteral("resourcetype")},
                   {kDav, QStringLiteral("displayname")},
                   {kCalDav, QStringLiteral("supported-calendar-component-set")},
                   {kDav, QStringLiteral("supported-report-set")},
                   {kDav, QStringLiteral("sync-token")}});
}

QByteArray EtagsPropfind() {
  return Propfind({{kDav, QStringLiteral("getetag")}, {kDav, QStringLiteral("resourcetype")}});
}

QByteArray SyncCollectionReport(const QString& token) {
  return Document(kDav, QStringLiteral("sync-collection"), [&](QXmlStreamWriter& xml) {
    // The element is written even for an empty token, which is how the protocol asks for a first,
    // full listing. Level 1 limits the report to the collection's direct members.
    xml.writeTextElement(kDav, QStringLiteral("sync-token"), token);
    xml.writeTextElement(kDav, QStringLiteral("sync-level"), QStringLiteral("1"));
    Props(xml, {{kDav, QStringLiteral("getetag")}});
  });
}

QByteArray CalendarMultiget(const QStringList& hrefs) {
  return Document(kCalDav, QStringLiteral("calendar-multiget"), [&](QXmlStreamWriter& xml) {
    Props(xml, {{kDav, QStringLiteral("getetag")}, {kCalDav, QStringLiteral("calendar-data")}});
    for (const QString& href : hrefs) xml.writeTextElement(kDav, QStringLiteral("href"), href);
  });
}

QByteArray MakeCalendarBody(const QString& displayName) {
  return Document(kCalDav, QStringLiteral("mkcalendar"), [&](QXmlStreamWriter& xml) {
    xml.writeStartElement(kDav, QStringLiteral("set"));
    xml.writeStartElement(kDav, QStringLiteral("prop"));
    xml.writeTextElement(kDav, QStringLiteral("displayname"), displayName);
    xml.writeStartElement(kCalDav, QStringLiteral("supported-calendar-component-set"));
    for (const char* component : {"VEVENT", "VJOURNAL"}) {
      xml.writeEmptyElement(kCalDav, QStringLiteral("comp"));
      // The attribute still lands on the comp element just written, as the writer keeps an empty
      // element's tag open until the next content. It has to follow directly.
      xml.writeAttribute(QStringLiteral("name"), QLatin1String(component));
    }
    // Three ends close the component set, prop and set. The comp elements need none, and Document
    // closes the root.
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeEndElement();
  });
}

}  // namespace calsync
