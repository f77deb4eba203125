#include "display/display_error.h"

#include "display/notifier.h"

DisplayError::DisplayError(int32_t number, QString description, QString source)
    : m_number(number), m_source(std::move(source)), m_description(std::move(description))
{}

bool FailWith(DisplayError* error, int32_t number, const QString& description)
{
    if (error)
        *error = DisplayError(number, description, kProductName);
    return false;
}
