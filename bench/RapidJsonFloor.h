/*
 * Streams a progress record as JSON text through a set of Put overloads, picked by the type of the
 * value. WriteProgress clears the caller's buffer, sets a Writer over it and writes the outer
 * object; the game state then goes down through stations and lines to connections, trains, vectors
 * and colours. The Writer is the state they share: an object or array that is opened must be
 * closed, and a key must be followed by one value. The overloads are plain functions, so each
 * stands above those that call it.
 */
#pragma once
// The floors the save path is held to: rapidjson's own writer putting the
// same records, from the same plain structs, into the same shape of text
// (members in the same order, no white space; floats as rapidjson spells a
// double, which reads back to the same 32-bit value), and rapidjson's DOM
// parse of a text. Only the benchmarks use rapidjson.
#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "game/progress/ProgressRecord.h"

namespace octo::bench::floor {

using Writer = rapidjson::Writer<rapidjson::StringBuffer>;

inline void Put(Writer& w, const char* key) {
    w.Key(key);
}
// The comma operator evaluates its left side first, which keeps each key ahead of its value. A
// float widens to a double exactly, so 0.1f comes out as about 0.10000000149011612. The components
// must be finite: with its default flags the Writer puts out no number for NaN or infinity.
inline void Put(Writer& w, const Vec3& v) {
    w.StartObject();
    w.Key("x"), w.Double(v.x);
    w.Key("y"), w.Double(v.y);
    w.Key("z"), w.Double(v.z);
    w.EndObject();
}
inline void Put(Writer& w, const Quat& q) {
    w.StartObject();
    w.Key("x"), w.Double(q.x);
    w.Key("y"), w.Double(q.y);
    w.Key("z"), w.Double(q.z);
    w.Key("w"), w.Double(q.w);
    w.EndObject();
}
inline void Put(Writer& w, const Rgba& c) {
    w.StartObject();
    w.Key("r"), w.Double(c.r);
    w.Key("g"), w.Double(c.g);
    w.Key("b"), w.Double(c.b);
    w.Key("a"), w.Double(c.a);
    w.EndObject();
}
// An empty vector still yields a value, [], so the key written before it is not left without one.
inline void Put(Writer& w, const std::vector<int32_t>& v) {
    w.StartArray();
    for (int32_t i : v)
        w.Int(i);
    w.EndArray();
}
inline void Put(Writer& w, const std::vector<Vec3>& v) {
    w.StartArray();
    for (const Vec3& p : v)
        Put(w, p);
    w.EndArray();
}
inline void Put(Writer& w, const ConnectionState& c) {
    w.StartObject();
    w.Key("StationId"), w.Int(c.StationId);
    w.Key("Path"), Put(w, c.Path);
    w.Key("LineType"), w.Int(c.LineType);
    w.Key("Direction"), w.Int(c.Direction);
    w.EndObject();
}
inline void Put(Writer& w, const RouteConnectionState& r) {
    w.StartObject();
    w.Key("StationId"), w.Int(r.StationId);
    w.Key("LineType"), w.Int(r.LineType);
    w.Key("Route"), w.Int(r.Route);
    w.Key("Index"), w.Int(r.Index);
    w.Key("LineEnding"), w.Bool(r.LineEnding);
    w.Key("Temp"), w.Bool(r.Temp);
    w.EndObject();
}
inline void Put(Writer& w, const StationState& s) {
    w.StartObject();
    w.Key("stationId"), w.Int(s.stationId);
    w.Key("stationType"), w.Int(s.stationType);
    w.Key("maxPassengers"), w.Int(s.maxPassengers);
    w.Key("stationTimer"), w.Double(s.stationTimer);
    w.Key("stationPosition"), Put(w, s.stationPosition);
    w.Key("lines"), Put(w, s.lines);
    w.Key("passengers"), Put(w, s.passengers);
    // No overload takes a vector of connections or of route connections, so both arrays are opened
    // and closed here and Put writes their elements.
    w.Key("connections"), w.StartArray();
    for (const ConnectionState& c : s.connections)
        Put(w, c);
    w.EndArray();
    w.Key("routeConnections"), w.StartArray();
    for (const RouteConnectionState& r : s.routeConnections)
        Put(w, r);
    w.EndArray();
    w.EndObject();
}
inline void Put(Writer& w, const LocomotiveState& l) {
    w.StartObject();
    w.Key("currentStationId"), w.Int(l.currentStationId);
    w.Key("nextStationID"), w.Int(l.nextStationID);
    w.Key("path"), Put(w, l.path);
    w.Key("position"), Put(w, l.position);
    w.Key("anchoredPosition"), Put(w, l.anchoredPosition);
    w.Key("rotation"), Put(w, l.rotation);
    w.Key("direction"), w.Int(l.direction);
    w.Key("maxPassengers"), w.Int(l.maxPassengers);
    w.Key("passengers"), Put(w, l.passengers);
    w.Key("stations"), Put(w, l.stations);
    w.EndObject();
}
inline void Put(Writer& w, const LineState& l) {
    w.StartObject();
    w.Key("lineType"), w.Int(l.lineType);
    w.Key("color"), Put(w, l.color);
    w.Key("stations"), Put(w, l.stations);
    w.Key("locomotives"), w.StartArray();
    for (const LocomotiveState& t : l.locomotives)
        Put(w, t);
    w.EndArray();
    w.Key("tempSections"), w.StartArray();
    // Temp sections have no overload of their own, so their objects are written in place.
    for (const TempSectionState& t : l.tempSections) {
        w.StartObject();
        w.Key("tempStation"), w.Int(t.tempStation);
        w.Key("tempStations"), Put(w, t.tempStations);
        w.EndObject();
    }
    w.EndArray();
    w.EndObject();
}
inline void Put(Writer& w, const GameState& g) {
    w.StartObject();
    w.Key("cameraSize"), w.Double(g.cameraSize);
    w.Key("locomotivesMax"), w.Int(g.locomotivesMax);
    w.Key("stationsUpgrade"), w.Int(g.stationsUpgrade);
    w.Key("clock"), w.StartObject();
    w.Key("isDay"), w.Bool(g.clock.isDay);
    w.Key("cycles"), w.Int(g.clock.cycles);
    w.EndObject();
    w.Key("stations"), w.StartArray();
    for (const StationState& s : g.stations)
        Put(w, s);
    w.EndArray();
    w.Key("lines"), w.StartArray();
    for (const LineState& l : g.lines)
        Put(w, l);
    w.EndArray();
    w.EndObject();
}

// The whole progress record's text into `buffer` (cleared first, capacity kept).
inline void WriteProgress(rapidjson::StringBuffer& buffer, const ProgressRecord& r) {
    buffer.Clear();
    // A Writer takes one root value, so each call makes a new one over the reused buffer.
    Writer w(buffer);
    w.StartObject();
    w.Key("_score"), w.Int(r._score);
    w.Key("_isGameSaved"), w.Bool(r._isGameSaved);
    // A record without a saved game is written with a default GameState, not with null, so the
    // member is an object either way. Being static, the default is built on the first call and
    // shared by later ones.
    static const GameState none;
    w.Key("_savedGame"), Put(w, r._savedGame ? *r._savedGame : none);
    w.EndObject();
}

} // namespace octo::bench::floor
