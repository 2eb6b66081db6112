/* Placeholder for the form calculator: the real client script is installed with the form runtime. */
