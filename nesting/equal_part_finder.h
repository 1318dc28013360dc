#ifndef ZARN_NESTING_EQUAL_PART_FINDER_H
#define ZARN_NESTING_EQUAL_PART_FINDER_H

#include <cstdint>
#include <vector>

struct TNestPart;

// Finds, for a piece of a finished sheet, the first part in table order that
// is still unplaced and equal (TNestPart::Equals) to the piece's part: the
// choice the repetition of a sheet on identical stocks makes for every piece
// of every copy, without walking the table from the start each time.
//
// The parts are grouped once into classes of bit-for-bit identical records
// (TNestPart::AppendEqualsKey), which compare alike with every part; which
// classes are equal to which is asked of Equals itself, class against class,
// so a tolerance that makes equality non-transitive still gives the choice of
// the plain walk. Within one round (StartRound) a part must only go from
// unplaced to placed; each class keeps a forward cursor past its placed
// members. The parts array must outlive the finder and stay unchanged.
// Memory: a few integers per part and one key per class. One thread.
class TEqualPartFinder
{
  public:
    // Classes of parts[0 .. count - 1]; ignore_centre as Equals takes it.
    void Build(const TNestPart* parts, int32_t count, int32_t ignore_centre);
    bool Built() const { return parts_ != nullptr; }

    // Forgets every cursor: parts may have become unplaced again since the
    // last round.
    void StartRound();

    // The first part q in table order with part_sheet[q] == unplaced and
    // parts[q].Equals(parts[model], ignore_centre, tol); -1 when none. tol must
    // be the same in every call between two Builds.
    int32_t FirstUnplacedEqual(int32_t model, const int32_t* part_sheet, int32_t unplaced, double tol);

  private:
    const TNestPart* parts_ = nullptr;
    int32_t ignore_centre_ = 0;
    std::vector<int32_t> class_of_;       // per part
    std::vector<int32_t> class_start_;    // per class, into members_; one more entry at the end
    std::vector<int32_t> members_;        // parts by class, each class in table order
    std::vector<int32_t> bucket_of_;      // per class
    std::vector<int32_t> bucket_start_;   // per bucket, into bucket_classes_; one more at the end
    std::vector<int32_t> bucket_classes_; // classes by bucket, in class order
    // Per class: the classes equal to it (found on first use), -1 in
    // matches_start_ until then.
    std::vector<int32_t> matches_start_;
    std::vector<int32_t> matches_count_;
    std::vector<int32_t> matches_;
    // Per class: the next member that may be unplaced, valid in the round
    // cursor_round_ names.
    std::vector<int32_t> cursor_;
    std::vector<int32_t> cursor_round_;
    int32_t round_ = 0;

    void FindMatches(int32_t model_class, double tol);
};

#endif
