set(deps sound pc)
