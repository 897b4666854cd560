#include "modes/lsp_server.h"

#include <charconv>
#include <cstring>
#include <memory>
#include <new>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "base/constants.h"
#include "core/line_pass.h"
#include "core/word_list.h"
#include "modes/error_report.h"
#include "modes/json_value.h"
#include "modes/list_places.h"
#include "modes/list_run.h"
#include "modes/lsp_document.h"
#include "modes/lsp_framing.h"
#include "modes/run_lists.h"
#include "modes/source_walk.h"
#include "platform/native_files.h"

namespace recase {
namespace {

// The error codes of JSON-RPC and of the protocol.
constexpr int kParseError = -32700;
constexpr int kInvalidRequest = -32600;
constexpr int kMethodNotFound = -32601;
constexpr int kInvalidParams = -32602;
constexpr int kInternalError = -32603;
constexpr int kServerNotInitialized = -32002;
constexpr int kRequestFailed = -32803;

// Text document sync: the changes come as ranges and their new text.
constexpr int kSyncIncremental = 2;
constexpr int kSeverityWarning = 2;
constexpr int kSeverityInformation = 3;
constexpr int kLogWarning = 2;

constexpr std::string_view kSource = "recase";
constexpr std::string_view kQuickFix = "quickfix";
constexpr std::string_view kFixAll = "source.fixAll.recase";
constexpr std::string_view kListWatchers = "**/[Rr][Ee][Cc][Aa][Ss][Ee].[Dd][Aa][Tt]";
constexpr std::string_view kLostText =
    "recase lost track of this document's text (a message was refused or broken): close and reopen it";

void AppendNumber(std::size_t n, std::string& out) {
  char digits[24];
  const auto end = std::to_chars(digits, digits + sizeof digits, n).ptr;
  out.append(digits, end);
}

void AppendPosition(TextPosition p, std::string& out) {
  out += "{\"line\":";
  AppendNumber(p.Line, out);
  out += ",\"character\":";
  AppendNumber(p.Character, out);
  out += '}';
}

void AppendRange(TextRange r, std::string& out) {
  out += "{\"start\":";
  AppendPosition(r.Start, out);
  out += ",\"end\":";
  AppendPosition(r.End, out);
  out += '}';
}

// The JSON of a range and the text around it, made in a buffer of its own:
// a document may have thousands of words to fix, and appending each piece
// to the message cost more than converting the document.
class RangeJson {
 public:
  // The longest text Put takes; longer text, or text that JSON must
  // escape, goes the slow way.
  static constexpr std::size_t kLongestPlain = 96;

  void Put(std::string_view text) {
    std::memcpy(bytes_ + size_, text.data(), text.size());
    size_ += text.size();
  }
  void Put(std::size_t n) { size_ = static_cast<std::size_t>(std::to_chars(bytes_ + size_, End(), n).ptr - bytes_); }
  void Put(TextRange r) {
    Put(R"({"start":{"line":)");
    Put(r.Start.Line);
    Put(R"(,"character":)");
    Put(r.Start.Character);
    Put(R"(},"end":{"line":)");
    Put(r.End.Line);
    Put(R"(,"character":)");
    Put(r.End.Character);
    Put("}}");
  }
  std::string_view Text() const { return {bytes_, size_}; }
  // Whether text may stand in a JSON string as it is, and fits.
  static bool IsPlain(std::string_view text) {
    if (text.size() > kLongestPlain) return false;
    for (const char c : text)
      if (c < 0x20 || c > 0x7E || c == '"' || c == '\\') return false;
    return true;
  }

 private:
  char* End() { return bytes_ + sizeof bytes_; }
  // A range of four numbers of 20 digits, two plain texts and the names around them.
  char bytes_[2 * kLongestPlain + 256];
  std::size_t size_ = 0;
};

bool SameLetters(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if ((a[i] | 0x20) != (b[i] | 0x20)) return false;
  return true;
}

// The last part of a path or URI.
std::string_view BaseName(std::string_view path) {
  const std::size_t cut = path.find_last_of("/\\");
  return cut == std::string_view::npos ? path : path.substr(cut + 1);
}

std::optional<TextPosition> PositionIn(const JsonValue* value) {
  if (value == nullptr || !value->IsObject()) return std::nullopt;
  const JsonValue* line = value->Find("line");
  const JsonValue* character = value->Find("character");
  if (line == nullptr || character == nullptr || !line->AsCount() || !character->AsCount()) return std::nullopt;
  return TextPosition{static_cast<std::size_t>(*line->AsCount()), static_cast<std::size_t>(*character->AsCount())};
}

std::optional<TextRange> RangeIn(const JsonValue* value) {
  if (value == nullptr || !value->IsObject()) return std::nullopt;
  const std::optional<TextPosition> start = PositionIn(value->Find("start"));
  const std::optional<TextPosition> end = PositionIn(value->Find("end"));
  if (!start || !end) return std::nullopt;
  return TextRange{*start, *end};
}

// A document the client holds open.
struct OpenDocument {
  explicit OpenDocument(std::string text) : Text(std::move(text)) {}
  LspDocument Text;
  JsonValue Version;  // as the client numbers it
  std::string Path;   // of the file, for its word list; empty for none
  // A change to it may have been lost, so that its text here may not be the
  // client's: nothing is offered for it until its whole text comes again.
  bool Lost = false;
};

// A word of a document that is respelled, with its place as the client counts it.
struct PlacedFix {
  TextRange Range;
  const WordFix* Fix = nullptr;
};

class Server {
 public:
  Server(const LspSetup& setup, const MessageWriter& write) : setup_(setup), write_(write) { LoadLists(); }

  // Takes one frame; false once the run is over, with the status set.
  bool Take(const Frame& frame) {
    switch (frame.Type) {
      case Frame::Kind::Message: break;
      case Frame::Kind::TooLarge:
        // What it held is not known: any document may have missed a change.
        for (auto& [uri, document] : documents_) document.Lost = true;
        Fail(JsonValue(), kInvalidRequest,
             "a message of " + std::to_string(frame.Length) + " bytes, more than the " +
                 std::to_string(kLargestMessage) + " the server takes");
        PublishAll();
        return !done_;
      case Frame::Kind::BadHeader: Fail(JsonValue(), kParseError, "a malformed header: " + frame.Error); return !done_;
      case Frame::Kind::End:
      case Frame::Kind::Cut:
      case Frame::Kind::ReadFailed: status_ = 1; return false;
    }
    try {
      Handle(frame.Body);
    } catch (const std::bad_alloc&) {
      for (auto& [uri, document] : documents_) document.Lost = true;
      Fail(JsonValue(), kInternalError, "out of memory");
    }
    return !done_;
  }

  int Status() const { return status_; }

 private:
  void Handle(std::string_view body) {
    JsonValue message;
    std::string error;
    if (!ReadJson(body, message, error)) {
      Fail(JsonValue(), kParseError, "malformed JSON: " + error);
      if (MarkLostBy(body)) PublishAll();
      return;
    }
    if (!message.IsObject()) return Fail(JsonValue(), kInvalidRequest, "a message that is no object");
    const JsonValue* id = message.Find("id");
    const bool valid_id = id == nullptr || id->IsString() || id->IsNumber() || id->IsNull();
    const JsonValue* method = message.Find("method");
    if (message.TextOf("jsonrpc") != "2.0" || !valid_id)
      return Fail(id != nullptr && valid_id ? *id : JsonValue(), kInvalidRequest, "not a JSON-RPC 2.0 message");
    if (method == nullptr) {
      // The answer to a request of the server's own.
      if (id != nullptr && (message.Find("result") != nullptr || message.Find("error") != nullptr)) return;
      return Fail(id != nullptr ? *id : JsonValue(), kInvalidRequest, "a message without a method");
    }
    if (!method->IsString())
      return Fail(id != nullptr ? *id : JsonValue(), kInvalidRequest, "a method that is no string");
    const JsonValue* params = message.Find("params");
    if (params != nullptr && !params->IsNull() && !params->IsObject() && !params->IsArray())
      return Fail(id != nullptr ? *id : JsonValue(), kInvalidRequest, "params that are no object");
    static const JsonValue kNoParams = JsonValue::EmptyObject();
    const JsonValue& p = params != nullptr && params->IsObject() ? *params : kNoParams;
    if (id != nullptr) Request(*id, method->AsText(), p);
    else Notification(method->AsText(), p);
  }

  // A message that cannot be read may have been a change: the documents
  // it names, or all where it names none, may have missed it. True when
  // it may have been one.
  bool MarkLostBy(std::string_view body) {
    if (body.find("didChange") == std::string_view::npos && body.find("didOpen") == std::string_view::npos)
      return false;
    bool named = false;
    for (auto& [uri, document] : documents_) {
      if (body.find(uri) == std::string_view::npos) continue;
      document.Lost = true;
      named = true;
    }
    if (!named)
      for (auto& [uri, document] : documents_) document.Lost = true;
    return true;
  }

  void Request(const JsonValue& id, const std::string& method, const JsonValue& params) {
    if (method == "initialize") {
      if (initialized_) return Fail(id, kInvalidRequest, "initialize came twice");
      return Initialize(id, params);
    }
    if (!initialized_) return Fail(id, kServerNotInitialized, "the server is not initialized");
    if (shut_down_) return Fail(id, kInvalidRequest, "the server is shut down");
    if (method == "shutdown") {
      shut_down_ = true;
      return Answer(id, "null");
    }
    if (method == "textDocument/formatting" || method == "textDocument/rangeFormatting" ||
        method == "textDocument/codeAction")
      return DocumentRequest(id, method, params);
    Fail(id, kMethodNotFound, "unknown method " + method);
  }

  void Notification(const std::string& method, const JsonValue& params) {
    if (method == "exit") {
      status_ = shut_down_ ? 0 : 1;
      done_ = true;
      return;
    }
    if (!initialized_ || shut_down_) return;
    if (method == "initialized") {
      if (watch_lists_) RegisterWatchers();
    } else if (method == "textDocument/didOpen") {
      Open(params);
    } else if (method == "textDocument/didChange") {
      Change(params);
    } else if (method == "textDocument/didClose") {
      Close(params);
    } else if (method == "textDocument/didSave") {
      // A client that cannot watch files has each save read the lists again.
      if (!watch_lists_) ReloadLists();
    } else if (method == "workspace/didChangeWatchedFiles") {
      WatchedFilesChanged(params);
    }
  }

  void Initialize(const JsonValue& id, const JsonValue& params) {
    initialized_ = true;
    const JsonValue* capabilities = params.Find("capabilities");
    const JsonValue none;
    const JsonValue& caps = capabilities != nullptr ? *capabilities : none;
    encoding_ = PositionEncoding::Utf16;
    if (const JsonValue* general = caps.Find("general"))
      if (const JsonValue* offered = general->Find("positionEncodings"))
        for (const JsonValue& name : offered->Items())
          if (name.IsString() && name.AsText() == "utf-8") encoding_ = PositionEncoding::Utf8;
    if (const JsonValue* workspace = caps.Find("workspace")) {
      if (const JsonValue* watched = workspace->Find("didChangeWatchedFiles"))
        if (const JsonValue* dynamic = watched->Find("dynamicRegistration"))
          watch_lists_ = dynamic->IsBool() && dynamic->AsBool();
      if (const JsonValue* edit = workspace->Find("workspaceEdit"))
        if (const JsonValue* changes = edit->Find("documentChanges"))
          document_changes_ = changes->IsBool() && changes->AsBool();
    }
    std::string result = "{\"capabilities\":{\"positionEncoding\":";
    result += encoding_ == PositionEncoding::Utf8 ? "\"utf-8\"" : "\"utf-16\"";
    result += ",\"textDocumentSync\":{\"openClose\":true,\"change\":";
    AppendNumber(kSyncIncremental, result);
    result +=
        ",\"save\":{\"includeText\":false}},\"documentFormattingProvider\":true,"
        "\"documentRangeFormattingProvider\":true,\"codeActionProvider\":{\"codeActionKinds\":[";
    WriteJsonString(kQuickFix, result);
    result += ',';
    WriteJsonString(kFixAll, result);
    result += "]}},\"serverInfo\":{\"name\":\"recase\",\"version\":\"1.1\"}}";
    Answer(id, result);
  }

  void RegisterWatchers() {
    std::string watchers = "[{\"globPattern\":";
    WriteJsonString(kListWatchers, watchers);
    watchers += '}';
    if (!setup_.Words.empty()) {
      watchers += ",{\"globPattern\":";
      WriteJsonString("**/" + std::string(BaseName(setup_.Words)), watchers);
      watchers += '}';
    }
    watchers += ']';
    Send(
        "{\"jsonrpc\":\"2.0\",\"id\":\"recase-watch-lists\",\"method\":\"client/registerCapability\",\"params\":{"
        "\"registrations\":[{\"id\":\"recase-watch-lists\",\"method\":\"workspace/didChangeWatchedFiles\","
        "\"registerOptions\":{\"watchers\":" +
        watchers + "}}]}}");
  }

  // The document that params.textDocument.uri names; null when it is not open.
  OpenDocument* DocumentOf(const JsonValue& params, std::string& uri) {
    const JsonValue* text_document = params.Find("textDocument");
    uri = text_document != nullptr ? std::string(text_document->TextOf("uri")) : std::string();
    const auto found = documents_.find(uri);
    return found == documents_.end() ? nullptr : &found->second;
  }

  void Open(const JsonValue& params) {
    const JsonValue* item = params.Find("textDocument");
    const JsonValue* text = item != nullptr ? item->Find("text") : nullptr;
    const std::string_view uri = item != nullptr ? item->TextOf("uri") : std::string_view();
    if (uri.empty() || text == nullptr || !text->IsString())
      return Log("didOpen without a uri and a text: nothing opened");
    auto [at, fresh] = documents_.try_emplace(std::string(uri), text->AsText());
    OpenDocument& document = at->second;
    if (!fresh) document.Text.ReplaceAll(text->AsText());
    document.Lost = false;
    const JsonValue* version = item->Find("version");
    document.Version = version != nullptr ? *version : JsonValue();
    document.Path = PathOfUri(uri);
    Publish(at->first, document);
  }

  void Change(const JsonValue& params) {
    std::string uri;
    OpenDocument* document = DocumentOf(params, uri);
    if (document == nullptr) return Log("didChange for " + uri + ", which is not open: nothing changed");
    const JsonValue* changes = params.Find("contentChanges");
    if (changes == nullptr || !changes->IsArray()) return Log("didChange without contentChanges: nothing changed");
    for (const JsonValue& change : changes->Items()) {
      const JsonValue* text = change.Find("text");
      const JsonValue* range = change.Find("range");
      const std::optional<TextRange> place = RangeIn(range);
      if (text == nullptr || !text->IsString() || (range != nullptr && !place)) {
        // The changes after it cannot be placed in a text that missed it.
        document->Lost = true;
        Log("a malformed change of " + uri + ": its text here is no longer the client's");
        break;
      }
      if (range == nullptr) {
        document->Text.ReplaceAll(text->AsText());
        document->Lost = false;
      } else {
        document->Text.Replace(*place, text->AsText(), encoding_);
      }
    }
    if (const JsonValue* item = params.Find("textDocument"))
      if (const JsonValue* version = item->Find("version")) document->Version = *version;
    Publish(uri, *document);
  }

  void Close(const JsonValue& params) {
    std::string uri;
    if (DocumentOf(params, uri) == nullptr) return Log("didClose for " + uri + ", which is not open");
    documents_.erase(uri);
    std::string body = "{\"jsonrpc\":\"2.0\",\"method\":\"textDocument/publishDiagnostics\",\"params\":{\"uri\":";
    WriteJsonString(uri, body);
    body += ",\"diagnostics\":[]}}";
    Send(body);
  }

  void WatchedFilesChanged(const JsonValue& params) {
    const JsonValue* changes = params.Find("changes");
    if (changes == nullptr) return;
    for (const JsonValue& change : changes->Items()) {
      const std::string_view name = BaseName(change.TextOf("uri"));
      if (SameLetters(name, kWordListName) || (!setup_.Words.empty() && name == BaseName(setup_.Words))) {
        ReloadLists();
        return;
      }
    }
  }

  void LoadLists() {
    words_.reset();
    words_error_.clear();
    if (!setup_.Words.empty()) {
      RunFailure failure;
      if (std::optional<WordList> list = LoadModeWordList(setup_.Words, failure)) words_ = std::move(*list);
      else words_error_ = failure.File + ": " + failure.Text;
    }
    lists_.reset();
    if (words_error_.empty()) lists_.emplace(setup_.Rule, no_name_, words_ ? &*words_ : nullptr);
  }

  void ReloadLists() {
    LoadLists();
    PublishAll();
  }

  // The pass of document's list; null, with why, when it has none.
  LinePass* PassOf(const OpenDocument& document, std::string& why) {
    if (!lists_) {
      why = words_error_;
      return nullptr;
    }
    return lists_->PassFor(document.Path.empty() ? kStandardInputName : document.Path, why);
  }

  // The fixes of document, placed, in placed_; false, with why, when it has no list.
  bool PlaceFixes(const OpenDocument& document, std::string& why) {
    LinePass* pass = PassOf(document, why);
    if (pass == nullptr) return false;
    FixesOf(*pass, document.Text, fixes_);
    placed_.clear();
    placed_.reserve(fixes_.size());
    // The words of a line are counted on from the one before.
    TextPosition last;
    std::size_t last_offset = 0;
    for (const WordFix& fix : fixes_) {
      const LspDocument& text = document.Text;
      const TextPosition start = &fix != fixes_.data() && fix.Line == last.Line
                                     ? text.PositionAfter(last, last_offset, fix.Offset, encoding_)
                                     : text.PositionOf(fix.Line, fix.Offset, encoding_);
      const TextPosition end = text.PositionAfter(start, fix.Offset, fix.Offset + fix.Was.size(), encoding_);
      placed_.push_back({{start, end}, &fix});
      last = end;
      last_offset = fix.Offset + fix.Was.size();
    }
    return true;
  }

  void AppendDiagnostic(const PlacedFix& fix, std::string& out) {
    static_assert(kSeverityInformation == 3);
    if (RangeJson::IsPlain(fix.Fix->Was) && RangeJson::IsPlain(fix.Fix->Now)) {
      RangeJson json;
      json.Put(R"({"range":)");
      json.Put(fix.Range);
      json.Put(R"(,"severity":3,"source":"recase","message":")");
      json.Put(fix.Fix->Was);
      json.Put(" -> ");
      json.Put(fix.Fix->Now);
      json.Put(R"("})");
      out += json.Text();
      return;
    }
    out += "{\"range\":";
    AppendRange(fix.Range, out);
    out += ",\"severity\":";
    AppendNumber(kSeverityInformation, out);
    out += ",\"source\":\"recase\",\"message\":";
    message_.assign(fix.Fix->Was).append(" -> ").append(fix.Fix->Now);
    WriteJsonString(message_, out);
    out += '}';
  }

  void AppendNotice(std::string_view message, std::string& out) const {
    out += "{\"range\":";
    AppendRange({}, out);
    out += ",\"severity\":";
    AppendNumber(kSeverityWarning, out);
    out += ",\"source\":";
    WriteJsonString(kSource, out);
    out += ",\"message\":";
    WriteJsonString(message, out);
    out += '}';
  }

  void Publish(const std::string& uri, const OpenDocument& document) {
    // The body's room is kept from one message to the next: most are as
    // long as the one before.
    std::string& body = body_;
    body = "{\"jsonrpc\":\"2.0\",\"method\":\"textDocument/publishDiagnostics\",\"params\":{\"uri\":";
    WriteJsonString(uri, body);
    if (document.Version.IsNumber()) {
      body += ",\"version\":";
      WriteJson(document.Version, body);
    }
    body += ",\"diagnostics\":[";
    std::string why;
    if (document.Lost) {
      AppendNotice(kLostText, body);
    } else if (!PlaceFixes(document, why)) {
      AppendNotice(why, body);
    } else {
      bool first = true;
      for (const PlacedFix& fix : placed_) {
        if (!first) body += ',';
        first = false;
        AppendDiagnostic(fix, body);
      }
    }
    body += "]}}";
    Send(body);
  }

  void PublishAll() {
    for (const auto& [uri, document] : documents_) Publish(uri, document);
  }

  void AppendEdits(const std::vector<const PlacedFix*>& fixes, std::string& out) const {
    out += '[';
    bool first = true;
    for (const PlacedFix* fix : fixes) {
      if (!first) out += ',';
      first = false;
      if (RangeJson::IsPlain(fix->Fix->Now)) {
        RangeJson json;
        json.Put(R"({"range":)");
        json.Put(fix->Range);
        json.Put(R"(,"newText":")");
        json.Put(fix->Fix->Now);
        json.Put(R"("})");
        out += json.Text();
        continue;
      }
      out += "{\"range\":";
      AppendRange(fix->Range, out);
      out += ",\"newText\":";
      WriteJsonString(fix->Fix->Now, out);
      out += '}';
    }
    out += ']';
  }

  // A WorkspaceEdit of the edits to the document at uri.
  void AppendWorkspaceEdit(const std::string& uri, const OpenDocument& document,
                           const std::vector<const PlacedFix*>& fixes, std::string& out) const {
    if (document_changes_) {
      out += "{\"documentChanges\":[{\"textDocument\":{\"uri\":";
      WriteJsonString(uri, out);
      out += ",\"version\":";
      if (document.Version.IsNumber()) WriteJson(document.Version, out);
      else out += "null";
      out += "},\"edits\":";
      AppendEdits(fixes, out);
      out += "}]}";
      return;
    }
    out += "{\"changes\":{";
    WriteJsonString(uri, out);
    out += ':';
    AppendEdits(fixes, out);
    out += "}}";
  }

  static bool Overlaps(TextRange word, TextRange range) {
    const auto before = [](TextPosition a, TextPosition b) {
      return a.Line < b.Line || (a.Line == b.Line && a.Character < b.Character);
    };
    if (range.Start == range.End) return !before(range.Start, word.Start) && !before(word.End, range.Start);
    return before(word.Start, range.End) && before(range.Start, word.End);
  }

  static bool KindWanted(const JsonValue& params, std::string_view kind) {
    const JsonValue* context = params.Find("context");
    const JsonValue* only = context != nullptr ? context->Find("only") : nullptr;
    if (only == nullptr || !only->IsArray()) return true;
    for (const JsonValue& wanted : only->Items()) {
      if (!wanted.IsString()) continue;
      const std::string& w = wanted.AsText();
      if (kind == w || (kind.starts_with(w) && kind.size() > w.size() && kind[w.size()] == '.')) return true;
    }
    return false;
  }

  void DocumentRequest(const JsonValue& id, const std::string& method, const JsonValue& params) {
    std::string uri;
    const OpenDocument* document = DocumentOf(params, uri);
    if (document == nullptr) return Fail(id, kInvalidParams, "the document " + uri + " is not open");
    const bool whole = method == "textDocument/formatting";
    std::optional<TextRange> range;
    if (!whole && !(range = RangeIn(params.Find("range"))))
      return Fail(id, kInvalidParams, "a request without a range");
    if (document->Lost) {
      if (method == "textDocument/codeAction") return Answer(id, "[]");
      return Fail(id, kRequestFailed, std::string(kLostText));
    }
    std::string why;
    if (!PlaceFixes(*document, why)) return Answer(id, "[]");
    const std::vector<PlacedFix>& placed = placed_;
    std::vector<const PlacedFix*> chosen;
    for (const PlacedFix& fix : placed)
      if (whole || Overlaps(fix.Range, *range)) chosen.push_back(&fix);
    // The answer is made in the body's room, kept from one message to the next.
    std::string& result = body_;
    result = "{\"jsonrpc\":\"2.0\",\"id\":";
    WriteJson(id, result);
    result += ",\"result\":";
    if (method != "textDocument/codeAction") {
      AppendEdits(chosen, result);
      result += '}';
      return Send(result);
    }
    result += '[';
    bool first = true;
    if (KindWanted(params, kQuickFix)) {
      for (const PlacedFix* fix : chosen) {
        if (!first) result += ',';
        first = false;
        result += "{\"title\":";
        WriteJsonString("Recase " + fix->Fix->Was + " -> " + fix->Fix->Now, result);
        result += ",\"kind\":";
        WriteJsonString(kQuickFix, result);
        result += ",\"isPreferred\":true,\"diagnostics\":[";
        AppendDiagnostic(*fix, result);
        result += "],\"edit\":";
        AppendWorkspaceEdit(uri, *document, {fix}, result);
        result += '}';
      }
    }
    if (!placed.empty() && KindWanted(params, kFixAll)) {
      std::vector<const PlacedFix*> all;
      all.reserve(placed.size());
      for (const PlacedFix& fix : placed) all.push_back(&fix);
      if (!first) result += ',';
      result += "{\"title\":\"Recase every word of the document\",\"kind\":";
      WriteJsonString(kFixAll, result);
      result += ",\"edit\":";
      AppendWorkspaceEdit(uri, *document, all, result);
      result += '}';
    }
    result += "]}";
    Send(result);
  }

  void Answer(const JsonValue& id, std::string_view result) {
    std::string body = "{\"jsonrpc\":\"2.0\",\"id\":";
    WriteJson(id, body);
    body += ",\"result\":";
    body += result;
    body += '}';
    Send(body);
  }

  void Fail(const JsonValue& id, int code, const std::string& message) {
    std::string body = "{\"jsonrpc\":\"2.0\",\"id\":";
    WriteJson(id, body);
    body += ",\"error\":{\"code\":" + std::to_string(code) + ",\"message\":";
    WriteJsonString(message, body);
    body += "}}";
    Send(body);
  }

  void Log(const std::string& message) {
    std::string body = "{\"jsonrpc\":\"2.0\",\"method\":\"window/logMessage\",\"params\":{\"type\":";
    AppendNumber(kLogWarning, body);
    body += ",\"message\":";
    WriteJsonString(message, body);
    body += "}}";
    Send(body);
  }

  void Send(std::string_view body) {
    if (done_) return;
    if (!write_(FrameHeader(body.size())) || !write_(body)) {
      status_ = 1;
      done_ = true;
    }
  }

  const LspSetup& setup_;
  const MessageWriter& write_;
  bool initialized_ = false;
  bool shut_down_ = false;
  bool done_ = false;
  int status_ = 1;
  PositionEncoding encoding_ = PositionEncoding::Utf16;
  bool watch_lists_ = false;       // the client tells of changed files
  bool document_changes_ = false;  // the client takes versioned edits
  std::unordered_map<std::string, OpenDocument> documents_;
  const std::string no_name_;  // standard input has no other name here
  std::optional<WordList> words_;
  std::string words_error_;  // why the list of --words cannot be had
  std::optional<RunLists> lists_;
  // Kept from one request to the next, with their room.
  std::vector<WordFix> fixes_;
  std::vector<PlacedFix> placed_;
  std::string body_;
  std::string message_;
};

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::string PathOfUri(std::string_view uri) {
  constexpr std::string_view kScheme = "file://";
  if (uri.size() < kScheme.size() || !SameLetters(uri.substr(0, kScheme.size()), kScheme)) return {};
  uri.remove_prefix(kScheme.size());
  // The authority: empty or localhost for a file of this machine.
  const std::size_t slash = uri.find('/');
  if (slash == std::string_view::npos) return {};
  const std::string_view host = uri.substr(0, slash);
  std::string path;
  if (!host.empty() && !SameLetters(host, "localhost")) {
    // A share of another machine, as Windows names it.
    if (kHostSeparator != '\\') return {};
    path = "\\\\" + std::string(host);
  }
  uri.remove_prefix(slash);
  for (std::size_t at = 0; at < uri.size(); ++at) {
    if (uri[at] == '?' || uri[at] == '#') break;
    if (uri[at] != '%') {
      path += uri[at];
      continue;
    }
    if (at + 2 >= uri.size() || HexValue(uri[at + 1]) < 0 || HexValue(uri[at + 2]) < 0) return {};
    const char byte = static_cast<char>(HexValue(uri[at + 1]) * 16 + HexValue(uri[at + 2]));
    if (byte == '\0') return {};
    path += byte;
    at += 2;
  }
  if (kHostSeparator == '\\') {
    // "/C:/dir" is the drive's path "C:/dir".
    if (path.size() >= 3 && path[0] == '/' && path[2] == ':') path.erase(0, 1);
    for (char& c : path)
      if (c == '/') c = '\\';
  }
  return path;
}

int ServeLanguageClient(ByteSource& input, const MessageWriter& write, const LspSetup& setup) {
  FrameReader reader(input);
  Server server(setup, write);
  while (server.Take(reader.Next())) {
  }
  return server.Status();
}

int RunLanguageServer(const LspSetup& setup) {
  DescriptorSource input(kStandardInputFd);
  const MessageWriter write = [](std::string_view framed) {
    std::string error;
    if (WriteStandardOutput(framed, error)) return true;
    ReportFileError("standard output", error);
    return false;
  };
  return ServeLanguageClient(input, write, setup);
}

}  // namespace recase
