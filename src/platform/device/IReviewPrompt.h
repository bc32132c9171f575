#pragma once

namespace Platform::Device {

class IReviewPrompt {
public:
    virtual ~IReviewPrompt() = default;
    // True when the platform showed its in-app review prompt.
    virtual bool RequestReview() = 0;
};

// Headless: shows nothing and says so, unless a test sets the answer.
class HeadlessReviewPrompt : public IReviewPrompt {
public:
    bool RequestReview() override {
        ++_requests;
        return _shows;
    }
    void SetShows(bool shows) { _shows = shows; }
    int Requests() const { return _requests; }

private:
    bool _shows = false;
    int _requests = 0;
};

}  // namespace Platform::Device
