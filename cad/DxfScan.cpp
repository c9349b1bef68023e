/*
 * Reads a DXF text in one forward pass, pair by pair, checking it and gathering its numbers in
 * double precision and its layers' linetypes. The group code decides how a value is checked; the
 * value then goes to the entity, layer, table or block being read. Pairs of code 0 drive the
 * structure: they finish what came before and move the section, block and owner state on. The
 * first broken rule ends the pass, so the other results count only when the refusal is empty.
 */
#include "cad/DxfScan.h"

#include <bit>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace cad {

// The float's bits are the key. The same number seen again changes nothing; a different one that
// rounds to the same float, as 0.10000000001 after 0.1, marks the entry for good, since nothing
// sets the flag back.
void ExactNumbers::Add(double value)
{
    const auto key = std::bit_cast<std::uint32_t>(static_cast<float>(value));
    const auto [at, added] = m_byFloat.try_emplace(key, Entry{value, true});
    if (!added && at->second.value != value)
        at->second.alone = false;
}

double ExactNumbers::Of(float value) const
{
    // the library's own conversion may round the other way at a tie: a neighbour is as good
    for (const float candidate :
         {value, std::nextafter(value, -INFINITY), std::nextafter(value, INFINITY)}) {
        // The first candidate on record decides: if it stands for two different numbers, the float
        // itself is returned and no further neighbour is tried.
        const auto found = m_byFloat.find(std::bit_cast<std::uint32_t>(candidate));
        if (found != m_byFloat.end())
            return found->second.alone ? found->second.value : value;
    }
    return value;
}

namespace {

enum class Kind
{
    Text,
    Real,
    Integer,
    Unknown,
};

// Both ends of a range belong to it. Codes in the gaps, such as 150 to 159, and negative ones come
// out as Unknown, which makes ScanDxf refuse the file.
Kind KindOfCode(int code)
{
    const auto in = [&](int from, int to) { return code >= from && code <= to; };
    if (in(10, 59) || in(110, 149) || in(210, 239) || in(460, 469) || in(1010, 1059))
        return Kind::Real;
    if (in(60, 99) || in(160, 179) || in(270, 299) || in(370, 389) || in(400, 409) ||
        in(420, 429) || in(440, 459) || in(1060, 1071))
        return Kind::Integer;
    if (in(0, 9) || in(100, 105) || in(300, 369) || in(390, 399) || in(410, 419) || in(430, 439) ||
        in(470, 481) || code == 999 || in(1000, 1009))
        return Kind::Text;
    return Kind::Unknown;
}

std::string_view Trimmed(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

class Lines
{
public:
    explicit Lines(std::string_view bytes) : m_rest(bytes) {}
    bool Next(std::string_view& line)
    {
        if (m_rest.empty())
            return false;
        // With no line feed left, substr takes the whole rest, so the last line needs no ending;
        // after a closing line feed no extra empty line is given. A carriage return stays in the
        // line until Trimmed drops it.
        const std::size_t end = m_rest.find('\n');
        line = m_rest.substr(0, end);
        m_rest.remove_prefix(end == std::string_view::npos ? m_rest.size() : end + 1);
        ++m_number;
        return true;
    }
    std::size_t Number() const { return m_number; }

private:
    std::string_view m_rest;
    std::size_t m_number = 0;
};

// What follows an entity that owns the entities after it until a SEQEND.
enum class Owner
{
    None,
    Polyline,   // VERTEX ... SEQEND
    Attributes, // ATTRIB ... SEQEND
};

} // namespace

DxfScan ScanDxf(std::string_view bytes)
{
    DxfScan scan;
    // Returns a copy of the scan as far as it got, so a refused scan may still hold the numbers
    // and layers read before the bad line.
    const auto refuse = [&](std::size_t line, const std::string& why) {
        scan.refusal = "строка " + std::to_string(line) + ": " + why;
        return scan;
    };
    if (bytes.size() > MaxDxfBytes)
        return refuse(1, "файл больше " + std::to_string(MaxDxfBytes / (1024 * 1024)) +
                             " МБ, чертеж детали много меньше");
    // Stands before the search for null bytes, which a binary DXF would also fail, so that its
    // user is told how to save the file instead.
    if (bytes.starts_with("AutoCAD Binary DXF"))
        return refuse(1, "это двоичный DXF; сохраните чертеж как DXF в формате ASCII");
    if (bytes.find('\0') != std::string_view::npos)
        return refuse(1, "в файле двоичные данные, а не текст DXF");

    Lines lines(bytes);
    std::string_view codeLine, value;
    std::string section, entity, table, tableEntry, layerName, layerLinetype;
    bool inSection = false, inBlock = false, ended = false, expectName = false;
    Owner owner = Owner::None;
    bool attributesFollow = false;
    EntityNumbers* current = nullptr; // the numbers of the entity being read
    std::string block;                // the name of the block being read
    const auto endLayer = [&] {
        if (tableEntry == "LAYER" && !layerName.empty())
            scan.layerLinetypes[layerName] = layerLinetype;
        layerName.clear();
        layerLinetype.clear();
    };
    // One turn takes two lines, the code and its value, so a fault in the value is reported at the
    // line after the code's. Once EOF is read, a turn takes a single line, which must be blank.
    while (lines.Next(codeLine)) {
        const std::size_t at = lines.Number();
        const std::string_view codeText = Trimmed(codeLine);
        if (ended) {
            if (!codeText.empty())
                return refuse(at, "после EOF в файле еще есть данные");
            continue;
        }
        int code = 0;
        const auto parsed =
            std::from_chars(codeText.data(), codeText.data() + codeText.size(), code);
        if (codeText.empty() || parsed.ec != std::errc() ||
            parsed.ptr != codeText.data() + codeText.size() || KindOfCode(code) == Kind::Unknown)
            return refuse(at, "ожидался код группы DXF, а стоит «" +
                                  std::string(codeText.substr(0, 40)) + "»");
        if (!lines.Next(value))
            return refuse(at, "файл обрывается: у кода " + std::to_string(code) + " нет значения");
        // The length is measured before trimming, so blanks and a carriage return count towards
        // it.
        if (value.size() > MaxDxfLine)
            return refuse(at + 1, "строка длиннее " + std::to_string(MaxDxfLine) + " знаков");
        const std::string_view v = Trimmed(value);
        switch (KindOfCode(code)) {
        case Kind::Real: {
            // strtod needs a terminated string, which a view into the file is not. It also takes
            // hexadecimal, "inf" and "nan", hence the search for their letters below.
            const std::string text(v);
            char* end = nullptr;
            errno = 0;
            const double number = std::strtod(text.c_str(), &end);
            // the header's extents may stand for "none" with 1e20; a drawing's own numbers not
            const bool drawn = section == "ENTITIES" || section == "BLOCKS";
            if (text.empty() || end != text.c_str() + text.size() || !std::isfinite(number) ||
                (drawn && std::abs(number) > MaxDxfCoordinate) ||
                text.find_first_of("xXnN") != std::string::npos)
                return refuse(at + 1, "«" + text.substr(0, 40) +
                                          "» не является числом чертежа (код " +
                                          std::to_string(code) + ")");
            scan.numbers.Add(number);
            if (current) {
                // Numbers before the first code 10 stay with the polyline itself. The codes 43,
                // 10, 20, 42, 10, 20 give one number to own, three to the first vertex and two to
                // the second.
                if (code == 10 && entity == "LWPOLYLINE")
                    current->vertices.emplace_back();
                const bool ofVertex =
                    !current->vertices.empty() && (owner != Owner::None || entity == "LWPOLYLINE");
                (ofVertex ? current->vertices.back() : current->own).Add(number);
            }
            break;
        }
        case Kind::Integer: {
            long long number = 0;
            const auto r = std::from_chars(v.data(), v.data() + v.size(), number);
            // Codes below 90 hold 16 bits and the rest 32: 40000 is refused under code 70 and
            // accepted under code 90.
            const bool wide = code >= 160 && code <= 169; // 64 bits
            if (v.empty() || r.ec != std::errc() || r.ptr != v.data() + v.size() ||
                (!wide && (number < -2147483648LL || number > 2147483647LL)) ||
                (code < 90 && (number < -32768 || number > 32767)))
                return refuse(at + 1, "«" + std::string(v.substr(0, 40)) +
                                          "» не является целым числом (код " +
                                          std::to_string(code) + ")");
            // Only noted here, and used for an INSERT at the next code 0, when all its pairs have
            // been read.
            if (code == 66 && !entity.empty())
                attributesFollow = number != 0;
            break;
        }
        default:
            break;
        }
        if (expectName) {
            if (code != 2)
                return refuse(at, "у секции нет имени");
            section = v;
            expectName = false;
            continue;
        }
        if (code == 6 && tableEntry == "LAYER")
            layerLinetype = v;
        if (code == 2 && tableEntry == "LAYER" && layerName.empty())
            layerName = v;
        if (code == 2 && entity == "TABLE")
            table = v;
        // The first name given counts. A second block of the same name empties the list of the
        // earlier one, so the numbers kept are those of the last definition.
        if (code == 2 && entity == "BLOCK" && block.empty()) {
            block = v;
            scan.blockNumbers[block].clear();
        }
        if (code != 0)
            continue;

        // an entity, a table entry or a mark of the file's structure
        const std::string name(v);
        // Must run before tableEntry changes, as it stores the layer just finished under the old
        // entry. A layer without code 6 is stored with an empty linetype.
        endLayer();
        if (entity == "INSERT" && attributesFollow)
            owner = Owner::Attributes;
        attributesFollow = false;
        entity = name;
        tableEntry = section == "TABLES" && table == "LAYER" ? name : std::string();
        if (name == "EOF") {
            if (inSection)
                return refuse(at, "файл кончается внутри секции " + section);
            ended = true;
            continue;
        }
        if (name == "SECTION") {
            if (inSection)
                return refuse(at, "секция " + section + " не закрыта (нет ENDSEC)");
            inSection = true;
            expectName = true;
            continue;
        }
        if (!inSection)
            return refuse(at, "«" + name.substr(0, 40) + "» стоит вне секций");
        if (name == "ENDSEC") {
            if (inBlock || owner != Owner::None)
                return refuse(at, "секция " + section + " закрыта посреди блока или полилинии");
            inSection = false;
            section.clear();
            table.clear();
            continue;
        }
        if (section != "ENTITIES" && section != "BLOCKS")
            continue;
        // Vertices, SEQEND, BLOCK and ENDBLK count too: a polyline of 100 VERTEX entities makes
        // 102.
        if (++scan.entities > MaxDxfEntities)
            return refuse(at, "больше " + std::to_string(MaxDxfEntities) +
                                  " элементов: это не чертеж детали");
        if (owner == Owner::Polyline && name != "VERTEX" && name != "SEQEND")
            return refuse(at, "полилиния не закрыта (нет SEQEND) перед " + name.substr(0, 40));
        if (owner == Owner::Attributes && name != "ATTRIB" && name != "SEQEND")
            return refuse(at,
                          "атрибуты вставки не закрыты (нет SEQEND) перед " + name.substr(0, 40));
        if (owner == Owner::None && (name == "VERTEX" || name == "SEQEND" || name == "ATTRIB"))
            return refuse(at, name + " вне полилинии или вставки");
        // Taken before owner changes, so that SEQEND still counts as owned and starts no entry,
        // while the POLYLINE that opens a run gets its own.
        const bool owned = owner != Owner::None;
        if (name == "SEQEND")
            owner = Owner::None;
        else if (name == "POLYLINE")
            owner = Owner::Polyline;
        if (owned || name == "BLOCK" || name == "ENDBLK")
            current = nullptr;
        if (!owned && name != "BLOCK" && name != "ENDBLK") {
            std::vector<EntityNumbers>& list =
                section == "ENTITIES" ? scan.entityNumbers : scan.blockNumbers[block];
            // Growing the list may move its elements, so the pointer is taken anew here and never
            // kept across an insertion.
            current = &list.emplace_back();
        }
        if (owned && name != "SEQEND") {
            // The owner is still the last entry: until SEQEND, anything but its own vertices or
            // attributes has been refused above. Their numbers go into a new vertex of that entry.
            current = section == "ENTITIES" ? &scan.entityNumbers.back()
                                            : &scan.blockNumbers[block].back();
            current->vertices.emplace_back();
        }
        if (name == "BLOCK") {
            if (section != "BLOCKS" || inBlock)
                return refuse(at, "блок внутри блока или вне секции BLOCKS");
            inBlock = true;
        } else if (name == "ENDBLK") {
            if (!inBlock)
                return refuse(at, "ENDBLK без BLOCK");
            inBlock = false;
            // An empty name lets the next BLOCK take its own at its first code 2.
            block.clear();
        }
    }
    if (!ended)
        return refuse(lines.Number(), "файл обрывается: нет конца чертежа (EOF)");
    return scan;
}

} // namespace cad
