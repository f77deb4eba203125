#include "display/display_error.h"

DisplayError::DisplayError(int32_t number, QString description, QString source)
    : std::runtime_error(description.toStdString()), m_number(number), m_source(std::move(source)),
      m_description(std::move(description))
{}
