#pragma once
// A file chooser for tests: records every request and answers the queued
// choices in turn; with none left it answers as a cancelled chooser does.

#include "ZVFramework/Platform/Shell/FileChooser.h"

#include <deque>
#include <string>
#include <vector>

namespace ZV::Testing
{

class CFakeFileChooser final : public Platform::IFileChooser
{
public:
    std::vector<std::string> Run(const Platform::FileChooserRequest& request) override
    {
        Requests.push_back(request);
        if (Answers.empty())
            return {};
        std::vector<std::string> answer = Answers.front();
        Answers.pop_front();
        return answer;
    }

    std::vector<Platform::FileChooserRequest> Requests;
    std::deque<std::vector<std::string>> Answers;
};

} // namespace ZV::Testing
