// realm-chart: reads the chart of the realm and writes it as a Graphviz graph.
//
//   realm-chart docs/realm-chart.txt                  the graph on standard output
//   realm-chart docs/realm-chart.txt -o chart.dot     into a file
//
// A chart with a line it does not understand is named line by line, and nothing is written.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "tools/realm_chart.h"

int main(int argc, char** argv) {
  std::string input, output;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "-o" && i + 1 < argc) {
      output = argv[++i];
    } else if (input.empty() && a.rfind("-", 0) != 0) {
      input = a;
    } else {
      input.clear();
      break;
    }
  }
  if (input.empty()) {
    std::fprintf(stderr, "usage: realm-chart CHART [-o DOT]\n");
    return 2;
  }
  std::ifstream in(input, std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "realm-chart: cannot read %s\n", input.c_str());
    return 1;
  }
  const std::string text(std::istreambuf_iterator<char>(in), {});
  const realm_chart::Parsed parsed = realm_chart::Parse(text);
  if (!parsed.errors.empty()) {
    for (const std::string& e : parsed.errors)
      std::fprintf(stderr, "%s: %s\n", input.c_str(), e.c_str());
    return 1;
  }
  const std::string dot = realm_chart::WriteDot(parsed.chart);
  if (output.empty()) {
    std::fwrite(dot.data(), 1, dot.size(), stdout);
    return 0;
  }
  std::ofstream out(output, std::ios::binary | std::ios::trunc);
  out << dot;
  out.close();
  if (!out) {
    std::fprintf(stderr, "realm-chart: cannot write %s\n", output.c_str());
    return 1;
  }
  return 0;
}
